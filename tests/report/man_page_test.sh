#!/usr/bin/env bash
# The man page of drivecalc-report renders without a groff warning and says
# each of the given words, as they stand.
#   man_page_test.sh GROFF PAGE WORDS...
set -u
groff=$1
page=$2
shift 2
warnings=$("$groff" -man -ww -z -Tutf8 "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff warnings:"; echo "$warnings"; exit 1
fi
text=$("$groff" -man -Tutf8 -P -cbou "$page" 2>/dev/null)
status=0
for words in "$@"; do
  grep -q -F -e "$words" <<<"$text" || { echo "the man page does not say: $words"; status=1; }
done
[ $status -eq 0 ] && echo "man page renders cleanly and says all $# of the words"
exit $status
