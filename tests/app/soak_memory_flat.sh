#!/usr/bin/env bash
# A short soak: the sim plays LEVELS levels from a fresh save, sampling its memory every EVERY levels.
# After the warm-up (the first half of the samples) nothing may grow past the first settled sample by
# more than a pool's rare peak: the game's heap (the counted heap without the sim's own report rows)
# by 512 KiB, the resident size by 2 MiB, the objects in the scene (which come and go with the
# level being played) by 10 %. A unit or an object left behind by every level goes over.
set -euo pipefail
sim="$1"
out="$2"
levels="$3"
every="$4"
heap_kib=512
resident_kib=2048
objects_percent=10
rm -rf "$out"
mkdir -p "$out"
# A level gives up after 900 game seconds: 60 s of frames per level and room over that.
"$sim" --levels "$levels" --memory-every "$every" --memory "$out/memory.csv" --frames $((levels * 60 * 900)) \
  --seed 3 --quiet >"$out/sim.out" 2>&1 || { echo "the soak did not play its levels:"; tail -n 20 "$out/sim.out"; exit 1; }
grep '^  memory' "$out/sim.out"
# The first half of the samples is the warm-up; the second half is held to its first sample.
awk -F, -v heap="$heap_kib" -v res="$resident_kib" -v pct="$objects_percent" '
  NR > 1 {
    # The report rows are counted apart (report_kib) and left out of the game heap (game_heap_kib).
    if (NF < 9 || $8 <= 0) { printf "level %d: no report rows counted apart from the game heap\n", $1; bad = 1 }
    n++; level[n] = $1; resk[n] = $3; heapk[n] = $9; objects[n] = $5
  }
  END {
    if (n < 4) { print "too few samples to tell warm-up from settled play"; exit 1 }
    f = int(n / 2) + 1
    for (i = f + 1; i <= n; i++) {
      if (heapk[i] - heapk[f] > heap) { printf "the game heap grew %d KiB from level %d to %d (at most %d)\n", heapk[i] - heapk[f], level[f], level[i], heap; bad = 1 }
      if (resk[i] - resk[f] > res) { printf "the resident size grew %d KiB from level %d to %d (at most %d)\n", resk[i] - resk[f], level[f], level[i], res; bad = 1 }
      if (objects[i] * 100 > objects[f] * (100 + pct)) { printf "the objects grew from %d to %d from level %d to %d (at most %d %%)\n", objects[f], objects[i], level[f], level[i], pct; bad = 1 }
    }
    exit bad
  }' "$out/memory.csv"
