#!/usr/bin/env bash
# Coins and level survive a restart: a second run on the same saved game starts where the first
# one ended, and goes on from there. Without --save a run starts from a fresh game every time.
set -euo pipefail
sim="$1"
dir="$2"
mkdir -p "$dir"
save="$dir/save.db"
rm -f "$save" "$save"-*
# Each run is held to a number of frames with room over what its levels take, so a level that never
# ends fails the run (the sim says so) rather than hanging it.
first=$("$sim" --levels 3 --frames 8000 --seed 2 --save "$save" --quiet)
ended=$(sed -n 's/^  saved game at the end: //p' <<<"$first")
second=$("$sim" --levels 1 --frames 4000 --seed 2 --save "$save" --quiet)
began=$(sed -n 's/^  saved game at the start: //p' <<<"$second")
echo "first run ended at:    $ended"
echo "second run started at: $began"
[ -n "$ended" ] && [ "$ended" = "$began" ] || { echo "the saved game did not carry over"; exit 1; }
case "$ended" in "level 1, coins 0,"*) echo "the first run saved nothing"; exit 1 ;; esac
level=$(sed -n 's/^level \([0-9]*\),.*/\1/p' <<<"$ended")
grep -qE "^  level $level " <<<"$second" || { echo "the second run did not play level $level:"; echo "$second"; exit 1; }
fresh=$("$sim" --levels 1 --frames 4000 --seed 2 --quiet | sed -n 's/^  saved game at the start: //p')
case "$fresh" in "level 1, coins 0,"*) ;; *) echo "a run without --save started from $fresh"; exit 1 ;; esac
