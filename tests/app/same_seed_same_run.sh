#!/usr/bin/env bash
# Two runs with one seed play the same: the same level lines and the same hash of the results. The
# summary's timings are left out.
set -euo pipefail
sim="$1"
run() { "$sim" --frames 900 --seed "$1" --quiet | grep -E '^  (level |results hash)'; }
a=$(run 7)
b=$(run 7)
[ -n "$a" ] || { echo "the run printed no results"; exit 1; }
[ "$a" = "$b" ] || { echo "seed 7 ran differently:"; echo "$a"; echo "---"; echo "$b"; exit 1; }
echo "$a"
