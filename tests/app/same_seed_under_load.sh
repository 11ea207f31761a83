#!/usr/bin/env bash
# One seed played to level 25 twice at the same time gives the same per-level rows, though the two
# runs differ in all that must not matter: one is niced, and its allocator hands memory back in
# another order (so no object sits at the address it had in the other run), while both share the
# machine with each other and their helper threads answer whenever the system lets them.
# The balancing report plays 60 levels over 20 seeds this way, one process per core.
set -euo pipefail
sim="$1"
out="$2"
mkdir -p "$out"
rm -f "$out"/*.csv
# 25 levels take about 95,000 frames; 150,000 stop a level that never ends with a failing status.
# run NAME [COMMAND...]: the sim under COMMAND (env, nice), its rows into NAME.csv.
run() {
  local name="$1"
  shift
  "$@" "$sim" --to-level 25 --frames 150000 --seed 11 --quiet --report "$out/$name.csv" >"$out/$name.log" 2>&1
}
run plain &
plain=$!
run other env GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.mxfast=0 nice -n 5 &
other=$!
wait "$plain" || { echo "the plain run failed:"; cat "$out/plain.log"; exit 1; }
wait "$other" || { echo "the other run failed:"; cat "$out/other.log"; exit 1; }
rows=$(($(wc -l <"$out/plain.csv") - 1))
[ "$rows" -ge 25 ] || { echo "the run played $rows levels, not 25 or more:"; cat "$out/plain.log"; exit 1; }
if ! diff "$out/plain.csv" "$out/other.csv" >"$out/diff.txt"; then
  echo "seed 11 played differently the second time (first differing rows):"
  head -n 8 "$out/diff.txt"
  exit 1
fi
echo "seed 11 to level 25: the same $rows rows twice"
