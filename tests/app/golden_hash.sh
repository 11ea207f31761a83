#!/usr/bin/env bash
# Levels 1 to 10 of seed 1 play as they did when the golden hash was last renewed. A change of play
# on purpose renews it with `scripts/renew-golden`; any other change of the hash is a fault.
set -euo pipefail
sim="$1"
golden_file="$2"
want=$(grep -Eo '^[0-9a-f]{16}' "$golden_file")
got=$("$sim" --levels 10 --frames 40000 --seed 1 --quiet | sed -n 's/^  results hash \([0-9a-f]*\)$/\1/p')
[ -n "$got" ] || { echo "the sim printed no results hash"; exit 1; }
if [ "$got" != "$want" ]; then
  echo "levels 1-10 of seed 1 now hash to $got, the golden hash in $golden_file is $want."
  echo "If play changed on purpose, run scripts/renew-golden and commit the file; otherwise find what changed."
  exit 1
fi
echo "results hash $got as golden"
