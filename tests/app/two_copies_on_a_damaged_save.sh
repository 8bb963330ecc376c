#!/usr/bin/env bash
# Two copies of the game started together on a damaged save, pair after pair, the second a
# little later each time so that it meets every moment of the first one's start. Each time one
# runs and the other is refused with one line and exit status 1.
#   two_copies_on_a_damaged_save.sh GAME FOLDER [PAIRS]
set -uo pipefail
game="$1"
dir="$2"
pairs="${3:-30}"
rm -rf "$dir"
mkdir -p "$dir"
save="$dir/prefs.db"
failed=0
for ((i = 0; i < pairs; ++i)); do
  head -c 8192 /dev/urandom >"$save"
  "$game" --headless --level 1 --seconds 1 --prefs "$save" >"$dir/first.log" 2>&1 &
  first=$!
  sleep "$(printf '0.%04d' $((i * 37 % 80)))"
  "$game" --headless --level 1 --seconds 1 --prefs "$save" >"$dir/second.log" 2>&1 &
  second=$!
  a=0 b=0
  wait "$first" || a=$?
  wait "$second" || b=$?
  if [ "$a$b" = 01 ]; then refused="$dir/second.log"; elif [ "$a$b" = 10 ]; then refused="$dir/first.log"; else
    echo "pair $i: exit statuses $a and $b, not one run and one refusal"
    failed=$((failed + 1))
    continue
  fi
  if [ "$(wc -l <"$refused")" -ne 1 ] || ! grep -q "in use by another copy of the game" "$refused"; then
    echo "pair $i: the refused copy did not say why in one line:"
    cat "$refused"
    failed=$((failed + 1))
  fi
  rm -f "$dir"/prefs.db.damaged-*
done
echo "$failed of $pairs pairs went wrong"
[ "$failed" -eq 0 ]
