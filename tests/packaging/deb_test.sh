#!/usr/bin/env bash
# Checks a built Debian package: its control data, its file list, and that
# the programs of the editions (LETTERS, space-separated) it holds start and
# show their window. As root in CI it also installs the package with apt,
# starts the installed programs and removes the package again.
#   deb_test.sh PACKAGE.deb VERSION SMOKE_TEST CLOSER LETTERS
set -u
deb=$1 version=$2 smoke=$3 closer=$4
read -r -a letters <<<"$5"
status=0
control=$(dpkg-deb -f "$deb")
for field in "Package: drivecalc" "Version: $version" "Depends: .*libqt6widgets6"; do
  grep -q -E "^$field" <<<"$control" || { echo "control lacks \"$field\""; status=1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
for l in "${letters[@]}"; do
  [ -x "$work/usr/bin/drivecalc-$l" ] || { echo "package lacks drivecalc-$l"; status=1; }
done
bash "$smoke" "$closer" "${letters[@]/#/$work/usr/bin/drivecalc-}" || status=1

if [ "${CI:-}" = "true" ] && [ "$(id -u)" -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y "$(realpath "$deb")" </dev/null >/dev/null ||
    { echo "apt could not install the package"; exit 1; }
  bash "$smoke" "$closer" "${letters[@]/#//usr/bin/drivecalc-}" || status=1
  /usr/bin/drivecalc-report --version | grep -q -x -F "$version" || { echo "installed drivecalc-report"; status=1; }
  DEBIAN_FRONTEND=noninteractive apt-get remove -y drivecalc </dev/null >/dev/null || status=1
fi
[ $status -eq 0 ] && echo "package checked"
exit $status
