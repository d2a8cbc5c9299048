#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, checks the installed file list
# and validates the desktop entries and the AppStream metainfo. LETTERS are
# the editions' letters, PICTURE_LETTERS those of the editions with pair
# pictures (each a space-separated list).
#   install_test.sh BUILD_DIR PREFIX LETTERS PICTURE_LETTERS
set -u
build=$1
prefix=${2#/}
read -r -a letters <<<"$3"
read -r -a picture_letters <<<"$4"
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
status=0
DESTDIR="$dest" cmake --install "$build" --prefix "/$prefix" >/dev/null || { echo "install failed"; exit 1; }

expected=(
  $prefix/share/metainfo/org.drivecalc.DriveCalc.metainfo.xml
  $prefix/share/drivecalc/z12.jpg $prefix/share/drivecalc/z34.jpg $prefix/share/drivecalc/z56.jpg
  $prefix/bin/drivecalc-report $prefix/share/man/man1/drivecalc-report.1.gz
)
for l in "${letters[@]}"; do
  expected+=(
    $prefix/bin/drivecalc-$l
    $prefix/share/applications/drivecalc-$l.desktop
    $prefix/share/icons/hicolor/16x16/apps/drivecalc-$l.png
    $prefix/share/icons/hicolor/32x32/apps/drivecalc-$l.png
    $prefix/share/icons/hicolor/scalable/apps/drivecalc-$l.svg
  )
done
actual=$(cd "$dest" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  echo "installed files differ from the expected list:"
  diff <(echo "$wanted") <(echo "$actual")
  status=1
fi
for l in "${letters[@]}"; do
  [ -x "$dest/$prefix/bin/drivecalc-$l" ] || { echo "drivecalc-$l is not executable"; status=1; }
done
for l in "${letters[@]}"; do
  want=no
  for p in "${picture_letters[@]}"; do [ "$p" = "$l" ] && want=yes; done
  got=no
  grep -q "^Path=/$prefix/share/drivecalc\$" "$dest/$prefix/share/applications/drivecalc-$l.desktop" && got=yes
  [ $got = $want ] || { echo "drivecalc-$l.desktop starts in the pictures folder: $got, expected $want"; status=1; }
done
metainfo=$dest/$prefix/share/metainfo/org.drivecalc.DriveCalc.metainfo.xml
for l in "${letters[@]}"; do
  grep -q "<binary>drivecalc-$l</binary>" "$metainfo" || { echo "metainfo lacks drivecalc-$l"; status=1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dest"/$prefix/share/applications/*.desktop || status=1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$dest/$prefix/share/metainfo/org.drivecalc.DriveCalc.metainfo.xml" || status=1
fi
[ $status -eq 0 ] && echo "installed file list and metadata are valid"
exit $status
