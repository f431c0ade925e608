#!/usr/bin/env bash
# What the user pays on the desktop host, at window scales 1 and 2, each on a
# virtual X display of its own:
#   - a keystroke with its present (cursor move, cell entry), min/median/max
#     of 10 repetitions, wall-clock time (build-rel/bench/alt_desktop_bench);
#   - CPU and wake-ups in each kind of wait and under pointer motion at 125
#     and 1000 events/s (bench/desktop_waits.py).
#
#   bench/desktop_user_costs.sh [--record] [BUILD_FOLDER]   (default build-rel, Release)
#
# With --record the figures also become the latest ones of
# docs/performance.md. Builds nothing. Needs Xvfb, python3, libX11 and
# libXtst.
set -euo pipefail

record=
if [[ ${1:-} == --record ]]; then
    record=1
    shift
fi
folder=${1:-build-rel}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/virtual_display.sh"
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

# The window opens at the largest whole scale that fits the screen. What is
# printed is kept in $work/figures as well, for --record.
for scale in 1 2; do
    size=$([[ $scale == 1 ]] && echo 640x480x24 || echo 1280x1024x24)
    start_virtual_display "$size" "$work" desktop_user_costs
    echo "keystrokes at window scale $scale (Xvfb $size)" | tee -a "$work/figures"
    SDL_AUDIODRIVER=dummy "$folder/bench/alt_desktop_bench" \
        --benchmark_repetitions=10 --benchmark_report_aggregates_only=true 2>"$work/bench.err" |
        grep -E '_(min|median|max) ' | tee -a "$work/figures" || { cat "$work/bench.err" >&2; exit 1; }
    kill "$xvfbPid"
    wait "$xvfbPid" 2>/dev/null || true
    xvfbPid=
    python3 "$here/desktop_waits.py" "$folder/alternator" "$scale" | tee -a "$work/figures"
done
if [[ $record ]]; then
    python3 "$here/../scripts/record-figures.py" desktop-user-costs <"$work/figures" >/dev/null
fi
