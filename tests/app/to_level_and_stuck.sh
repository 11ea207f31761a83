#!/usr/bin/env bash
# --to-level N plays until normal level N is won and the summary counts the levels by kind;
# --max-tries N stops a bot that never buys where it loses one level N times in a row, says where,
# and exits 0. Both runs are held to a number of frames: a level that never ends fails the run.
set -euo pipefail
sim="$1"
out=$("$sim" --to-level 2 --frames 12000 --seed 3 --quiet)
last=$(grep '^  level ' <<<"$out" | tail -n 1)
grep -qE '^  level 2 +Normal +Won ' <<<"$last" || { echo "the run did not end on level 2 won:"; echo "$out"; exit 1; }
[ "$(grep -c '^  level ' <<<"$out")" = 2 ] || { echo "expected levels 1 and 2 only:"; echo "$out"; exit 1; }
grep -qE '^  Normal +2 played, won +2 \(100\.0 %\), at the first try 100\.0 %' <<<"$out" ||
  { echo "no summary of the normal levels:"; echo "$out"; exit 1; }

status=0
out=$("$sim" --no-upgrades --to-level 60 --max-tries 2 --frames 400000 --seed 3 --quiet) || status=$?
[ "$status" = 0 ] || { echo "a stuck run exits $status, not 0:"; echo "$out"; exit 1; }
stuck=$(sed -n 's/^  stuck at level \([0-9]*\) (\([A-Za-z]*\)): lost 2 times in a row$/\1 \2/p' <<<"$out")
[ -n "$stuck" ] || { echo "the run does not say where it got stuck:"; echo "$out"; exit 1; }
read -r level kind <<<"$stuck"
# The last two lines are the two losses of that level, the second its second try.
grep '^  level ' <<<"$out" | tail -n 2 | grep -cE "^  level $level +$kind +Lost " | grep -qx 2 ||
  { echo "the last two lines are not two losses of level $level:"; echo "$out"; exit 1; }
grep '^  level ' <<<"$out" | tail -n 1 | grep -q 'try 2' || { echo "the last loss is not its second try:"; echo "$out"; exit 1; }
[ "$level" -lt 60 ] || { echo "never buying, the bot got to level $level"; exit 1; }
