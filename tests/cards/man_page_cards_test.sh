#!/usr/bin/env bash
# The man page of drivecalc-report documents the cards command and its
# options, and still renders without a groff warning.
#   man_page_cards_test.sh GROFF PAGE
set -u
groff=$1
page=$2
warnings=$("$groff" -man -ww -z -Tutf8 "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff warnings:"; echo "$warnings"; exit 1
fi
text=$("$groff" -man -Tutf8 -P -cbou "$page" 2>/dev/null)
status=0
for words in "cards [RANGE] --output FILE.pdf [--force]" "--output FILE.pdf" "--force" \
             "four cards a page" "000-029"; do
  grep -q -F -e "$words" <<<"$text" || { echo "the man page does not say: $words"; status=1; }
done
[ $status -eq 0 ] && echo "man page documents the cards"
exit $status
