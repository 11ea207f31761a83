#!/usr/bin/env bash
# `dicelane --bot --screenshot` plays ten seconds with the bot and writes the picture of a fight
# under way (left in the test output to look at).
set -euo pipefail
game="$1"
out="$2"
mkdir -p "$out"
rm -f "$out"/save.db* "$out/bot.png"
"$game" --bot --save "$out/save.db" --screenshot "$out/bot.png" --frames 600
[ -s "$out/bot.png" ] || { echo "no picture was written"; exit 1; }
