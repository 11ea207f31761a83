#!/usr/bin/env bash
# A GL context dropped and made again in the middle of a screenshot run (as a phone resuming
# without its context) neither crashes the game nor changes the picture it draws.
set -euo pipefail
game="$1"
out="$2"
mkdir -p "$out"
rm -f "$out"/save.db*
"$game" --save "$out/save.db" --screenshot "$out/plain.png" --frames 30
"$game" --save "$out/save.db" --screenshot "$out/new_context.png" --frames 30 --new-context-at 15
cmp "$out/plain.png" "$out/new_context.png" || { echo "a new context mid-run drew another picture"; exit 1; }
