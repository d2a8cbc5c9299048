#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, checks the installed file list
# and validates the desktop entries and the AppStream metainfo.
#   install_test.sh BUILD_DIR
set -u
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
status=0
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null || { echo "install failed"; exit 1; }

expected=(
  usr/share/metainfo/org.drivecalc.DriveCalc.metainfo.xml
  usr/share/drivecalc/z12.jpg usr/share/drivecalc/z34.jpg usr/share/drivecalc/z56.jpg
)
for l in a b c d; do
  expected+=(
    usr/bin/drivecalc-$l
    usr/share/applications/drivecalc-$l.desktop
    usr/share/icons/hicolor/16x16/apps/drivecalc-$l.png
    usr/share/icons/hicolor/32x32/apps/drivecalc-$l.png
    usr/share/icons/hicolor/scalable/apps/drivecalc-$l.svg
  )
done
for extra in "${DRIVECALC_EXTRA_INSTALLED[@]:-}"; do
  [ -n "$extra" ] && expected+=("$extra")
done
actual=$(cd "$dest" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  echo "installed files differ from the expected list:"
  diff <(echo "$wanted") <(echo "$actual")
  status=1
fi
for l in a b c d; do
  [ -x "$dest/usr/bin/drivecalc-$l" ] || { echo "drivecalc-$l is not executable"; status=1; }
done
if grep -q '^Path=/usr/share/drivecalc$' "$dest/usr/share/applications/drivecalc-d.desktop"; then :; else
  echo "drivecalc-d.desktop does not start in the pictures folder"; status=1
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dest"/usr/share/applications/*.desktop || status=1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$dest/usr/share/metainfo/org.drivecalc.DriveCalc.metainfo.xml" || status=1
fi
[ $status -eq 0 ] && echo "installed file list and metadata are valid"
exit $status
