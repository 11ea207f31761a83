#!/usr/bin/env bash
# dicelane-levels as an author runs it: the shipped levels remade into a fresh folder are the shipped
# files byte for byte; a second run leaves them as they are; files holding other levels are replaced
# only with --force; files above N from a longer run are named, or removed with --prune; one level
# made from its band settings is the shipped file; settings that cannot make a level, and a count
# that is not a whole number, are refused and write nothing; --check names a broken file's field.
set -euo pipefail
tool="$1"
shipped="$2"
dir="$3"
fail() { echo "$*"; exit 1; }
rm -rf "$dir"
mkdir -p "$dir"

"$tool" --help | grep -q -- "--check FOLDER" || fail "--help does not describe --check"

out=$("$tool" --shipped --out "$dir/levels")
diff -r "$shipped" "$dir/levels" >/dev/null || fail "the remade levels differ from $shipped"
out=$("$tool" --shipped --out "$dir/levels")
grep -q "60 levels, 0 written, 60 unchanged" <<<"$out" || fail "a second run: $out"

before=$(cat "$dir/levels/level_30.json")
if err=$("$tool" --shipped --out "$dir/levels" --seed 4 2>&1 >/dev/null); then fail "another seed overwrote"; fi
grep -qE "hold other levels: level_[0-9]+\.json" <<<"$err" || fail "the refused files are not named: $err"
[ "$(cat "$dir/levels/level_30.json")" = "$before" ] || fail "a refused run changed level_30.json"
"$tool" --shipped --out "$dir/levels" --seed 4 --force >/dev/null
[ "$(cat "$dir/levels/level_30.json")" != "$before" ] || fail "--force did not replace level_30.json"
[ -z "$(find "$dir/levels" -name '.*')" ] || fail "temporary files were left behind"

err=$("$tool" --shipped --out "$dir/levels" --seed 4 --levels 57 2>&1 >/dev/null)
grep -q "level_58.json to level_60.json (3 files)" <<<"$err" || fail "leftovers not named: $err"
[ -f "$dir/levels/level_60.json" ] || fail "level_60.json was removed without --prune"
out=$("$tool" --shipped --out "$dir/levels" --seed 4 --levels 57 --prune)
grep -q "removed level_58.json to level_60.json" <<<"$out" || fail "unexpected: $out"
[ ! -e "$dir/levels/level_58.json" ] && [ -f "$dir/levels/level_57.json" ] || fail "--prune removed the wrong files"

out=$("$tool" --level 12 --out "$dir/one/level_12.json")
cmp -s "$dir/one/level_12.json" "$shipped/level_12.json" || fail "--level 12 is not the shipped level 12"
grep -q "^all " <<<"$out" || fail "no table of what was dealt: $out"
# An interval the author gives is kept; the band's pace sets it only when none is given.
"$tool" --level 12 --MaxSpaceTime 7.5 --out "$dir/one/paced_by_hand.json" >/dev/null
grep -q '"MaxSpaceTime": 7.5' "$dir/one/paced_by_hand.json" || fail "--MaxSpaceTime 7.5 was not kept: $(cat "$dir/one/paced_by_hand.json")"

status=0
err=$("$tool" --GroupCount 0 --Stickman_x2 -1 --out "$dir/bad/level_1.json" 2>&1) || status=$?
[ "$status" = 2 ] || fail "refused settings exit with $status"
grep -q "GroupCount 0 is below 1" <<<"$err" && grep -q "Stickman_x2 -1 is negative" <<<"$err" || fail "$err"
[ ! -e "$dir/bad" ] || fail "refused settings wrote something"
status=0
"$tool" --shipped --out "$dir/bad" --levels 3x 2>/dev/null || status=$?
[ "$status" = 2 ] && [ ! -e "$dir/bad" ] || fail "--levels 3x was taken ($status)"

mkdir -p "$dir/broken"
cp "$shipped/level_1.json" "$shipped/level_2.json" "$dir/broken/"
sed -i 's/"EnemyCount": [0-9]*/"EnemyCount": 999/' "$dir/broken/level_2.json"
status=0
out=$("$tool" --check "$dir/broken") || status=$?
[ "$status" = 1 ] || fail "--check of a broken folder exits with $status"
grep -q "level_2.json: EnemyCount 999 differs from the" <<<"$out" || fail "the problem is not named: $out"
rm -rf "$dir"
