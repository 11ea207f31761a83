#!/usr/bin/env bash
# Two runs with one seed play levels 1 to 10 alike: the same level lines and the same hash of their
# results. The summary's timings are left out.
set -euo pipefail
sim="$1"
# Ten levels (two chest levels of 45 s among them) take about 21,000 frames; a level that never
# ends stops the run at 30,000 with the sim's "only N of 10 levels came to an end" instead of
# playing on for minutes.
run() { "$sim" --levels 10 --frames 30000 --seed "$1" --quiet | grep -E '^  (level |results hash)'; }
a=$(run 7)
b=$(run 7)
[ "$(grep -c '^  level ' <<<"$a")" = 10 ] || { echo "the run did not play ten levels:"; echo "$a"; exit 1; }
[ "$a" = "$b" ] || { echo "seed 7 ran differently:"; echo "$a"; echo "---"; echo "$b"; exit 1; }
echo "$a"
