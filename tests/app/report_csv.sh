#!/usr/bin/env bash
# --report FILE.csv writes the rows the run prints: a header and one row per level, same figures.
set -euo pipefail
sim="$1"
dir="$2"
mkdir -p "$dir"
csv="$dir/report.csv"
rm -f "$csv"
out=$("$sim" --levels 3 --frames 8000 --seed 4 --quiet --report "$csv")
[ "$(head -n 1 "$csv")" = "level,kind,result,seconds,enemies,enemies_removed,players_spawned,throws,coins_after,upgrades,try,boss_blood,blood_left,chest_coins,note,lucky" ] ||
  { echo "unexpected header: $(head -n 1 "$csv")"; exit 1; }
[ "$(tail -n +2 "$csv" | wc -l)" = 3 ] || { echo "expected 3 rows:"; cat "$csv"; exit 1; }
# Each printed line's level, result and coins are the row's.
paste -d '|' <(grep '^  level ' <<<"$out") <(tail -n +2 "$csv") | while IFS='|' read -r line row; do
  IFS=, read -r level kind result seconds enemies removed players throws coins rest <<<"$row"
  grep -qE "^  level $level +$kind +$result +$seconds s .*enemies +$removed/$enemies +players +$players +throws +$throws +coins $coins " <<<"$line" ||
    { echo "line and row differ:"; echo "$line"; echo "$row"; exit 1; }
done
# The third level is the chest level after level 2: its row and its line say what the chest paid.
chest=$(sed -n 4p "$csv" | cut -d, -f14)
[ "$(sed -n 4p "$csv" | cut -d, -f2)" = Chest ] || { echo "the third row is not the chest level:"; cat "$csv"; exit 1; }
grep '^  level ' <<<"$out" | sed -n 3p | grep -qE "Chest .* chest paid $chest\$" ||
  { echo "the chest's line does not say it paid $chest:"; echo "$out"; exit 1; }
