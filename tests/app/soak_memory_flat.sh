#!/usr/bin/env bash
# A short soak: the sim plays LEVELS levels from a fresh save, sampling its memory every EVERY levels.
# The pools may grow with a rare peak of play; between two samples with the same pools nothing may
# grow: the same objects in the scene, the counted heap within HEAP_KIB (the sim's own report rows
# take a little per level) and the resident size within RESIDENT_KIB. At least one such stretch must
# come, or the pools never settled.
set -euo pipefail
sim="$1"
out="$2"
levels="$3"
every="$4"
heap_kib=256
resident_kib=2048
rm -rf "$out"
mkdir -p "$out"
# A level gives up after 900 game seconds: 60 s of frames per level and room over that.
"$sim" --levels "$levels" --memory-every "$every" --memory "$out/memory.csv" --frames $((levels * 60 * 900)) \
  --seed 3 --quiet >"$out/sim.out" 2>&1 || { echo "the soak did not play its levels:"; tail -n 20 "$out/sim.out"; exit 1; }
grep '^  memory' "$out/sim.out"
awk -F, -v heap="$heap_kib" -v res="$resident_kib" '
  NR == 1 { next }
  NR > 2 && $6 == pooled {
    settled++
    if ($5 != objects) { printf "objects grew from %d to %d between levels %d and %d with the pools unchanged\n", objects, $5, level, $1; bad = 1 }
    if ($4 - heapk > heap) { printf "the heap grew %d KiB between levels %d and %d (at most %d)\n", $4 - heapk, level, $1, heap; bad = 1 }
    if ($3 - resk > res) { printf "the resident size grew %d KiB between levels %d and %d (at most %d)\n", $3 - resk, level, $1, res; bad = 1 }
  }
  { level = $1; resk = $3; heapk = $4; objects = $5; pooled = $6 }
  END {
    if (!settled) { print "the pools grew between every two samples: no stretch of settled play to check"; exit 1 }
    exit bad
  }' "$out/memory.csv"
