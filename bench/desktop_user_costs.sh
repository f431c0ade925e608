#!/usr/bin/env bash
# What the user pays on the desktop host, at window scales 1 and 2, each on a
# virtual X display of its own:
#   - a keystroke with its present (cursor move, cell entry), min/median/max
#     of 10 repetitions, wall-clock time (build-rel/bench/alt_desktop_bench);
#   - CPU and wake-ups in each kind of wait and under pointer motion at 125
#     and 1000 events/s (bench/desktop_waits.py).
#
#   bench/desktop_user_costs.sh [BUILD_FOLDER]      (default build-rel, Release)
#
# Builds nothing. Needs Xvfb, python3, libX11 and libXtst.
set -euo pipefail

folder=${1:-build-rel}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for program in "$folder/bench/alt_desktop_bench" "$folder/alternator"; do
    [[ -x $program ]] || { echo "desktop_user_costs: no program at $program (build it first)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfbPid=
cleanUp() {
    [[ -n $xvfbPid ]] && kill "$xvfbPid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanUp EXIT

# The window opens at the largest whole scale that fits the screen.
for scale in 1 2; do
    size=$([[ $scale == 1 ]] && echo 640x480x24 || echo 1280x1024x24)
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfbPid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.05
    done
    [[ -s $work/display ]] || { echo "desktop_user_costs: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    # The display number may be written a little before clients are accepted.
    for _ in $(seq 100); do
        python3 -c 'import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
sys.exit(0 if x11.XOpenDisplay(None) else 1)' && break
        sleep 0.05
    done
    echo "keystrokes at window scale $scale (Xvfb $size)"
    SDL_AUDIODRIVER=dummy "$folder/bench/alt_desktop_bench" \
        --benchmark_repetitions=10 --benchmark_report_aggregates_only=true 2>"$work/bench.err" |
        grep -E '_(min|median|max) ' || { cat "$work/bench.err" >&2; exit 1; }
    kill "$xvfbPid"
    wait "$xvfbPid" 2>/dev/null || true
    xvfbPid=
    python3 "$here/desktop_waits.py" "$folder/alternator" "$scale"
done
