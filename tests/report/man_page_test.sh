#!/usr/bin/env bash
# The man page of drivecalc-report renders without a groff warning and
# documents every option and both commands.
#   man_page_test.sh GROFF PAGE
set -u
groff=$1
page=$2
warnings=$("$groff" -man -ww -z -Tutf8 "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff warnings:"; echo "$warnings"; exit 1
fi
text=$("$groff" -man -Tutf8 -P -cbou "$page" 2>/dev/null)
status=0
for word in regimes tasks --edition --format --locale --help --version "EXIT STATUS" gearSumMessage; do
  grep -q -e "$word" <<<"$text" || { echo "the man page does not mention $word"; status=1; }
done
[ $status -eq 0 ] && echo "man page renders cleanly"
exit $status
