#!/usr/bin/env bash
# A GL context dropped and made again in the middle of a screenshot run (as a phone resuming
# without its context) neither crashes the game nor changes the picture it draws, on the start
# screen and in the middle of a fight. The window is a small one of the phone's shape: the pictures
# are compared, not looked at, and software GL draws a phone-sized one several times slower.
set -euo pipefail
game="$1"
out="$2"
mkdir -p "$out"
rm -f "$out"/save.db*
"$game" --save "$out/save.db" --screenshot "$out/plain.png" --frames 30 --width 270 --height 480
"$game" --save "$out/save.db" --screenshot "$out/new_context.png" --frames 30 --width 270 --height 480 --new-context-at 15
cmp "$out/plain.png" "$out/new_context.png" || { echo "a new context mid-run drew another picture"; exit 1; }
# Mid-fight too, when the stickmen, the dice in flight, the dotted path and the play screen's texts
# and sprites are all drawn: every mesh, texture, glyph atlas and sprite is made anew.
rm -f "$out"/fight.db*
"$game" --bot --save "$out/fight.db" --screenshot "$out/fight_plain.png" --frames 260 --width 270 --height 480
rm -f "$out"/fight.db*
"$game" --bot --save "$out/fight.db" --screenshot "$out/fight_new_context.png" --frames 260 --width 270 --height 480 --new-context-at 200
cmp "$out/fight_plain.png" "$out/fight_new_context.png" || { echo "a new context mid-fight drew another picture"; exit 1; }
