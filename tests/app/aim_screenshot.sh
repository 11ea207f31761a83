#!/usr/bin/env bash
# `dicelane --bot --screenshot aim.png --frames 42` catches the bot's first stroke mid-drag: the
# dotted path and the landing marker (left in the test output to look at).
set -euo pipefail
game="$1"
out="$2"
mkdir -p "$out"
rm -f "$out"/save.db* "$out/aim.png"
"$game" --bot --save "$out/save.db" --screenshot "$out/aim.png" --frames 42
[ -s "$out/aim.png" ] || { echo "no picture was written"; exit 1; }
