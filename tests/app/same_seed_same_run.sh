#!/usr/bin/env bash
# Two runs with one seed report the same; another seed reports otherwise. The last line (wall time)
# is left out.
set -euo pipefail
sim="$1"
a=$("$sim" --frames 900 --seed 7 --quiet | head -n 2)
b=$("$sim" --frames 900 --seed 7 --quiet | head -n 2)
c=$("$sim" --frames 900 --seed 8 --quiet | head -n 2)
[ "$a" = "$b" ] || { echo "seed 7 ran differently:"; echo "$a"; echo "$b"; exit 1; }
[ "$a" != "$c" ] || { echo "seeds 7 and 8 ran alike"; exit 1; }
echo "$a"
