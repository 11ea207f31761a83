#!/usr/bin/env bash
# Start-up cost of the game, from a release build:
#   - instructions of a headless start and one frame (callgrind; steady whatever the machine's load),
#     and the inclusive instructions of its main parts (callgrind_annotate),
#   - wall time from launching dicelane-sim to its first level line ("saved game at the start"),
#   - wall time of the window's first frame on the offscreen driver (software GL), screenshot included.
# Wall times are the median of RUNS launches (default 9).
#
#   bench/start-up.sh [BUILD_DIR]      (default build/release)
set -euo pipefail
build=${1:-build/release}
runs=${RUNS:-9}
sim=$build/app/dicelane-sim
win=$build/app/dicelane
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if command -v valgrind >/dev/null; then
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" "$sim" --frames 1 --quiet >/dev/null 2>"$tmp/cg.log"
  echo "headless start and one frame: $(sed -n 's/.*Collected : //p' "$tmp/cg.log") instructions"
  if command -v callgrind_annotate >/dev/null; then
    callgrind_annotate --inclusive=yes --threshold=100 "$tmp/cg.out" 2>/dev/null >"$tmp/cg.txt"
    # Each part once, by the function that does it (a part the build has not got prints 0).
    while IFS='|' read -r part symbol; do
      n=$(grep -F -m1 "$symbol" "$tmp/cg.txt" | awk '{gsub(",", "", $1); print $1}')
      printf '  %-34s %6.1f M\n' "$part" "$(awk -v n="${n:-0}" 'BEGIN { print n / 1e6 }')"
    done <<'PARTS'
the dynamic loader|rtld.c:_dl_start
building the scene|GameScene::Build(
  the UI's layouts|eng::UILayout::Build(
  the default font|eng::Font::Default()
  the UI's sprites|SpriteArt::RegisterAll(
  welding the meshes|::Weld(eng::Mesh&)
  the dice meshes|DiceArt::MakeMesh(
PARTS
  fi
fi

python3 - "$sim" "$win" "$runs" "$tmp" <<'EOF'
import os, pty, statistics, subprocess, sys, time
sim, win, runs, tmp = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]

def first_level_line():
    # On a terminal the sim's lines come out as they are printed, as a player at a shell sees them.
    master, slave = pty.openpty()
    t0 = time.perf_counter()
    p = subprocess.Popen([sim, "--frames", "1", "--quiet"], stdout=slave, stderr=subprocess.DEVNULL)
    os.close(slave)
    out, seen = b"", None
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the sim has closed its end
            break
        if not chunk:
            break
        out += chunk
        if seen is None and b"saved game at the start" in out:
            seen = time.perf_counter() - t0
    p.wait()
    os.close(master)
    if seen is None:
        sys.exit("dicelane-sim printed no level line")
    return seen

def window_first_frame():
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    t0 = time.perf_counter()
    subprocess.run([win, "--screenshot", os.path.join(tmp, "first.png"), "--frames", "1"], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - t0

ms = lambda xs: f"{statistics.median(xs) * 1000:.1f} ms (median of {len(xs)}, min {min(xs) * 1000:.1f})"
print("dicelane-sim to its first level line:", ms([first_level_line() for _ in range(runs)]))
print("window's first frame, offscreen:", ms([window_first_frame() for _ in range(runs)]))
EOF
