#!/usr/bin/env bash
# Reads the version record back from each built executable without running it.
#   version_record_test.sh VERSION EXECUTABLE TITLE [EXECUTABLE TITLE]...
set -u
version=$1
shift
status=0
while [ $# -ge 2 ]; do
  exe=$1 title=$2
  shift 2
  name=$(basename "$exe")
  if ! readelf -n "$exe" | grep -q '^ *drivecalc .*NT_VERSION'; then
    echo "$name: no version note owned by drivecalc"
    status=1
  fi
  strings=$(readelf -p .note.drivecalc.version "$exe" | sed -n 's/^ *\[ *[0-9a-f]*\] *//p')
  for want in "FileVersion=$version" "ProductVersion=$version" "InternalName=$name" \
              "OriginalFilename=$name" "ProductName=$title"; do
    if ! grep -q -x -F -e "$want" <<<"$strings"; then
      echo "$name: version record lacks \"$want\""
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "version records read back"
exit $status
