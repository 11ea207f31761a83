#!/usr/bin/env bash
# The balancing report's numbers, recomputed by hand from a small CSV of two seeds (tests/scripts/
# balance/fixture.csv): first tries and their wins by band and by level, mean seconds over every
# play, the boss's blood kept on a loss, the chest's coins, the most tries, where the never-buying
# bot got stuck, and the verdicts against the targets.
set -euo pipefail
summary="$1"
dir="$2"
mkdir -p "$dir"
fixture="$(dirname "$0")/balance/fixture.csv"
status=0
report=$(awk -f "$summary" -v levels=4 -v data="$dir/levels.dat" "$fixture") || status=$?
[ "$status" = 1 ] || { echo "expected exit 1 (figures out of target), got $status"; exit 1; }
expect() {
  grep -qF -- "$1" <<<"$report" || { echo "missing from the report: $1"; echo "$report"; exit 1; }
}
# Normal first tries: seed 1 won 1 and 2, lost 3; seed 2 lost 1, won 2, 3 and 4: 5 of 7.
expect "levels 1-5     71.4 % of 7 first tries"
expect "OUT OF TARGET: levels 1-5 under 95 %"
# 9 normal plays, 232 s in all; 2 chests paying 100 and 60; the boss lost once keeping 5 of 25.
expect "Normal     9 played, at the first try  71.4 %,  25.8 s on average"
expect "Chest      2 played, at the first try 100.0 %,  45.0 s on average, the chest paid 80.0 coins"
expect "Boss       2 played, at the first try   0.0 %,  30.0 s on average, on a loss the boss kept 5.0 of 25.0 blood"
# Level 1 took 20, 10 and 22 s: 17.3 on average, under 20.
expect "OUT OF TARGET: Normal level 1 lasts 17.3 s on average"
expect "Most tries a level needed: 2"
# The never-buying bot ends seed 1 losing level 2 and seed 2 losing level 1.
expect "stuck at levels 1 to 2 (1.5 on average)"
expect "OUT OF TARGET: the never-buying bot (seed 2) stuck at level 1"
# The plot's rows: x, level, kind, first tries, first-try wins, rate, plays, mean seconds, most tries.
for row in "1.0 1 Normal 2 1 50.0 3 17.3 2" "3.0 3 Normal 2 1 50.0 3 31.3 2" "2.5 2 Chest 2 2 100.0 2 45.0 1" \
  "4.5 4 Boss 1 0 0.0 2 30.0 2"; do
  grep -qxF -- "$row" "$dir/levels.dat" || { echo "missing from levels.dat: $row"; cat "$dir/levels.dat"; exit 1; }
done
# The band's steps: levels 1-5 (the fixture stops at 4) at 71.4 %.
for row in "0.5 71.4" "4.5 71.4"; do
  grep -qxF -- "$row" "$dir/levels.dat" || { echo "missing band row in levels.dat: $row"; cat "$dir/levels.dat"; exit 1; }
done
# A run inside every target says so and exits 0: level 1 alone, won at the first try in 30 s, and a
# never-buying bot stuck at level 9.
{
  head -n 1 "$fixture"
  echo "buys,1,1,Normal,Won,30.0,18,18,30,4,150,1/1/1,1,0,0,0,"
  echo "never,1,9,Normal,Lost,30.0,18,12,30,4,25,1/1/1,3,0,0,0,"
} >"$dir/good.csv"
awk -f "$summary" -v levels=1 "$dir/good.csv" | grep -qF "Every figure inside its target." ||
  { echo "a run inside its targets was not passed"; awk -f "$summary" -v levels=1 "$dir/good.csv"; exit 1; }
