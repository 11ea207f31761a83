#!/usr/bin/env bash
# The saved game belongs to one process at a time, and a report never writes over it:
# - while another process holds the save (flock(1) takes the same lock a running copy holds), both
#   apps say it is in use and exit with status 3, and the save is untouched;
# - `--report` naming the save, in any spelling or through a link, or one of its companions, is
#   refused with status 2 before anything is written, and the save keeps its progress.
set -uo pipefail
sim="$1"
game="$2"
dir="$3"
rm -rf "$dir"
mkdir -p "$dir"
save="$dir/save.db"
fail() { echo "FAIL: $*"; exit 1; }

first=$("$sim" --levels 2 --seed 2 --save "$save" --quiet) || fail "the first run failed"
ended=$(sed -n 's/^  saved game at the end: //p' <<<"$first")
case "$ended" in "level 1, coins 0,"*|"") fail "the first run saved nothing: $ended" ;; esac
started_from() { "$sim" --frames 1 --save "$save" --quiet | sed -n 's/^  saved game at the start: //p'; }

for app in sim game; do
    if [ "$app" = sim ]; then cmd=("$sim" --levels 1 --save "$save" --quiet); else cmd=(env SDL_VIDEODRIVER=offscreen "$game" --save "$save" --screenshot "$dir/x.png" --frames 1); fi
    out=$(flock "$save.lock" "${cmd[@]}" 2>&1); status=$?
    [ "$status" -eq 3 ] || fail "$app on a save in use exited with $status: $out"
    grep -q "the saved game $save is in use by another copy of dicelane" <<<"$out" || fail "$app did not say the save is in use: $out"
done
[ "$(started_from)" = "$ended" ] || fail "the save changed while it was in use"

ln -sf "$save" "$dir/link.db"
for report in "$save" "$dir/./save.db" "$dir/../$(basename "$dir")/save.db" "$dir/link.db" "$save-wal" "$save.lock"; do
    out=$("$sim" --levels 1 --seed 2 --save "$save" --report "$report" --quiet 2>&1); status=$?
    [ "$status" -eq 2 ] || fail "--report $report exited with $status"
    grep -q "not writing over it" <<<"$out" || fail "--report $report: no clear message: $out"
done
[ "$(started_from)" = "$ended" ] || fail "a refused report changed the save: $(started_from), not $ended"
"$sim" --frames 1 --save "$save" --report "$dir/report.csv" --quiet >/dev/null || fail "a report beside the save was refused"
echo "ok: $ended"
