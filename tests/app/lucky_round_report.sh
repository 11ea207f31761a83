#!/usr/bin/env bash
# The lucky round after the first boss level (the sixth level played from a fresh save) is played
# out and reported: a line of its own after the boss level's, and the CSV's lucky column.
set -euo pipefail
sim="$1"
dir="$2"
mkdir -p "$dir"
csv="$dir/report.csv"
rm -f "$csv"
out=$("$sim" --levels 6 --frames 40000 --seed 1 --quiet --report "$csv")
boss=$(grep -n '^  level .* Boss ' <<<"$out" | head -n 1 | cut -d: -f1)
[ -n "$boss" ] || { echo "no boss level in six:"; echo "$out"; exit 1; }
# The boss level's own sounds line comes first, then the round's.
lucky=$(tail -n +"$((boss + 1))" <<<"$out" | grep -v '^    sounds ' | head -n 1)
grep -qE '^  lucky round after level [0-9]+: .+ \(group -?[0-9]+, [0-9]+ throws?\)$' <<<"$lucky" ||
  { echo "no lucky round line after the boss level:"; echo "$out"; exit 1; }
row=$(grep ',Boss,' "$csv" | head -n 1)
[ "${row##*,}" != "" ] || { echo "the boss row has no lucky outcome: $row"; exit 1; }
