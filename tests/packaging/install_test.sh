#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, checks the installed file list
# and validates the desktop entries and the AppStream metainfo.
#   install_test.sh BUILD_DIR PREFIX
set -u
build=$1
prefix=${2#/}
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
status=0
DESTDIR="$dest" cmake --install "$build" --prefix "/$prefix" >/dev/null || { echo "install failed"; exit 1; }

expected=(
  $prefix/share/metainfo/org.drivecalc.DriveCalc.metainfo.xml
  $prefix/share/drivecalc/z12.jpg $prefix/share/drivecalc/z34.jpg $prefix/share/drivecalc/z56.jpg
  $prefix/bin/drivecalc-report $prefix/share/man/man1/drivecalc-report.1.gz
)
for l in a b c d; do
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
for l in a b c d; do
  [ -x "$dest/$prefix/bin/drivecalc-$l" ] || { echo "drivecalc-$l is not executable"; status=1; }
done
if grep -q "^Path=/$prefix/share/drivecalc\$" "$dest/$prefix/share/applications/drivecalc-d.desktop"; then :; else
  echo "drivecalc-d.desktop does not start in the pictures folder"; status=1
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dest"/$prefix/share/applications/*.desktop || status=1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$dest/$prefix/share/metainfo/org.drivecalc.DriveCalc.metainfo.xml" || status=1
fi
[ $status -eq 0 ] && echo "installed file list and metadata are valid"
exit $status
