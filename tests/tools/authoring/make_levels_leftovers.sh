#!/usr/bin/env bash
# dicelane-make-levels after a longer run: the files above N are named and left, or removed with
# --prune; a count that is not a whole number is refused and writes nothing.
set -euo pipefail
tool="$1"
dir="$2"
rm -rf "$dir"
mkdir -p "$dir"
"$tool" --out "$dir" --levels 5 >/dev/null
err=$("$tool" --out "$dir" --levels 3 2>&1 >/dev/null)
grep -q "level_4.json to level_5.json (2 files)" <<<"$err" || { echo "leftovers not named: $err"; exit 1; }
[ -f "$dir/level_5.json" ] || { echo "level_5.json was removed without --prune"; exit 1; }
out=$("$tool" --out "$dir" --levels 3 --prune)
grep -q "removed level_4.json to level_5.json" <<<"$out" || { echo "unexpected: $out"; exit 1; }
[ ! -e "$dir/level_4.json" ] && [ ! -e "$dir/level_5.json" ] && [ -f "$dir/level_3.json" ] ||
  { echo "--prune left the wrong files:"; ls "$dir"; exit 1; }
rm -rf "$dir"
mkdir -p "$dir"
if "$tool" --out "$dir" --levels 3x 2>/dev/null; then echo "--levels 3x was taken"; exit 1; fi
[ -z "$(ls -A "$dir")" ] || { echo "a refused run wrote files:"; ls "$dir"; exit 1; }
