#!/usr/bin/env bash
# A window run's memory does not grow with its frames: the peak resident size of 240 frames stays
# within 120 MB of that of 60 frames (unflushed frames once cost about 3 MB each, 540 MB here).
set -euo pipefail
app="$1"
out="$2"
mkdir -p "$out"
peak() {
  rm -f "$out/mem$1.db"*
  python3 - "$app" "$out" "$1" <<'PY'
import resource, subprocess, sys
app, out, frames = sys.argv[1:]
subprocess.run([app, "--bot", "--save", f"{out}/mem{frames}.db", "--screenshot", f"{out}/mem{frames}.png",
                "--frames", frames, "--width", "540", "--height", "960"], check=True,
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024)
PY
}
short=$(peak 60)
long=$(peak 240)
echo "peak resident size: ${short} MB after 60 frames, ${long} MB after 240"
if [ "$((long - short))" -gt 120 ]; then
  echo "the window's memory grew by $((long - short)) MB over 180 frames"
  exit 1
fi
