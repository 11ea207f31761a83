#!/usr/bin/env bash
# The game plays from its packed asset tree (the layout of the phone's assets, read through the same
# reader) exactly as from data/: the same level lines and results hash, the same picture, and not
# one resource missed. The tree is copied away from the build first and data/ is pointed at nothing,
# so a file read past the reader would be missing rather than found in the source tree.
set -euo pipefail
sim="$1"
game="$2"
assets="$3"
out="$4"
rm -rf "$out"
mkdir -p "$out"
cp -r "$assets" "$out/assets"
[ -s "$out/assets/AssetIndex.txt" ] || { echo "the packed tree has no AssetIndex.txt"; exit 1; }

run() { "$sim" --levels 2 --frames 5000 --seed 3 2>"$out/$1.log" | grep -E '^  (level |results hash)'; }
from_data=$(run data)
from_assets=$(DICELANE_ASSETS="$out/assets" DICELANE_DATA="$out/nowhere" run assets)
echo "$from_assets"
[ "$from_data" = "$from_assets" ] || { echo "the packed assets played differently:"; echo "$from_data"; exit 1; }
if grep -F '[error]' "$out/assets.log"; then
  echo "resources were missed in the packed tree (above)"; exit 1
fi

"$game" --save "$out/data.db" --screenshot "$out/data.png" --frames 30 2>/dev/null
DICELANE_ASSETS="$out/assets" DICELANE_DATA="$out/nowhere" \
  "$game" --save "$out/assets.db" --screenshot "$out/assets.png" --frames 30 2>"$out/game-assets.log"
cmp "$out/data.png" "$out/assets.png" || { echo "the packed assets drew another picture"; exit 1; }
if grep -F '[error]' "$out/game-assets.log"; then
  echo "the window missed resources in the packed tree (above)"; exit 1
fi
echo "the same run and picture from the packed assets"
