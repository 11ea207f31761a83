#!/usr/bin/env bash
# Killed in the background in the middle of a level, the game loses nothing: the saved game, in the
# app's own folder (no --save: the per-user folder SDL names, here under a test's XDG_DATA_HOME),
# holds after a SIGKILL exactly what the game said it held as it went to the background (the level
# played before that run, the upgrades bought on its start screen), and the next run goes on from it.
set -euo pipefail
sim="$1"
game="$2"
out="$3"
rm -rf "$out"
mkdir -p "$out"
export XDG_DATA_HOME="$out/xdg"
unset DICELANE_SAVE
save="$XDG_DATA_HOME/dicelane/dicelane/settings.db"

# Progress to lose: two levels played into the game's own save.
mkdir -p "$(dirname "$save")"
before=$("$sim" --levels 2 --frames 5000 --seed 4 --save "$save" --quiet | sed -n 's/^  saved game at the end: //p')
case "$before" in "level 1, coins 0,"*|"") echo "the first run saved nothing: $before"; exit 1 ;; esac

# The window's bot plays on from it and goes to the background a few seconds into the next level
# (a small window: only the save is looked at, and software GL draws a phone-sized one slowly).
"$game" --bot --background-at 150 --width 270 --height 480 >"$out/game.out" 2>"$out/game.err" &
pid=$!
for _ in $(seq 1 1200); do  # two minutes at most, for a loaded machine
  grep -q "to the background" "$out/game.out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
line=$(grep "to the background" "$out/game.out" || true)
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -n "$line" ] || { echo "the game never went to the background:"; cat "$out/game.out" "$out/game.err"; exit 1; }
echo "$line"
grep -q "while a level is played" <<<"$line" || { echo "no level was being played when it went"; exit 1; }
[ -f "$save" ] || { echo "the game did not play from its own folder ($save)"; exit 1; }
held=${line#*saved game: }
# The level carries over; the coins may be fewer, spent on upgrades at the start screen.
[ "${held%%,*}" = "${before%%,*}" ] || { echo "the game held \"$held\" as it went, not the level before it: \"$before\""; exit 1; }

after=$("$sim" --levels 1 --frames 4000 --seed 4 --save "$save" 2>"$out/after.err" | sed -n 's/^  saved game at the start: //p')
echo "after the kill: $after"
[ "$after" = "$held" ] || { echo "the kill lost progress: \"$held\" before, \"$after\" after"; exit 1; }
if grep -q "moved aside\|damaged" "$out/after.err"; then echo "the save was damaged:"; cat "$out/after.err"; exit 1; fi
