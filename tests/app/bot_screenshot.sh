#!/usr/bin/env bash
# `dicelane --bot --screenshot` plays ten seconds with the bot and writes the picture of a fight
# under way (left in the test output to look at), in a small window of the phone's shape: software GL
# draws a phone-sized one several times slower, and the game scene's own tests draw the fight at
# 540 x 960.
set -euo pipefail
game="$1"
out="$2"
mkdir -p "$out"
rm -f "$out"/save.db* "$out/bot.png"
"$game" --bot --save "$out/save.db" --screenshot "$out/bot.png" --frames 600 --width 270 --height 480
[ -s "$out/bot.png" ] || { echo "no picture was written"; exit 1; }
