#!/usr/bin/env bash
# Desktop program benchmark under a virtual X display of its own.
#
#   bench/desktop_bench.sh [path/to/alternator]     (default build/alternator)
#
# Prints the time from start to the start screen on the display (several
# starts), the CPU the program uses while the menu waits for 10 s (goal under
# 0.5 % of one core) and its resident memory. Builds nothing.
#
# The start screen is seen from outside: a small poller reads one pixel of the
# X root window through libX11 (python3 ctypes, well under a millisecond a
# read) until it shows the cyan of the information screen. The program is
# started only once the poller is connected and polling.
# Needs: Xvfb, python3, libX11.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"

binary=${1:-build/alternator}
starts=5
idleSeconds=10

[[ -x $binary ]] || { echo "desktop_bench: no program at $binary (build it first)" >&2; exit 1; }
for tool in Xvfb python3; do
    command -v "$tool" >/dev/null || { echo "desktop_bench: needs $tool" >&2; exit 1; }
done

work=$(mktemp -d)
xvfbPid=
programPid=
pollerPid=
cleanUp() {
    [[ -n $pollerPid ]] && kill "$pollerPid" 2>/dev/null
    [[ -n $programPid ]] && kill "$programPid" 2>/dev/null
    [[ -n $xvfbPid ]] && kill "$xvfbPid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanUp EXIT

# A screen the size of the picture: the window opens at scale 1 in its top
# left corner, so picture and root coordinates are the same.
start_virtual_display 640x480x24 "$work" desktop_bench

# Prints "polling" once connected, then the wall-clock time (s) at which the
# pixel first showed cyan; gives up after 10 s.
cat >"$work/poller.py" <<'EOF'
import ctypes, sys, time
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
ALL_PLANES, Z_PIXMAP, CYAN = 0xFFFFFFFF, 2, 0x00AAAA
x, y = 466, 5  # the information screen's background, right of its header
display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display)
def pixel():
    image = x11.XGetImage(display, root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    value = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
    x11.XDestroyImage(image)
    return value
pixel()
print("polling", flush=True)
deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    if pixel() == CYAN:
        print(f"{time.time():.6f}", flush=True)
        sys.exit(0)
sys.exit(1)
EOF

# Starts the program with the poller watching; sets programPid, and
# startMs to the milliseconds from start to the start screen.
startProgram() {
    : >"$work/poller.out"
    python3 "$work/poller.py" >"$work/poller.out" &
    pollerPid=$!
    until grep -q polling "$work/poller.out"; do
        kill -0 "$pollerPid" 2>/dev/null || { echo "desktop_bench: poller failed" >&2; exit 1; }
        sleep 0.01
    done
    local started=$EPOCHREALTIME
    "$binary" </dev/null >"$work/program.log" 2>&1 &
    programPid=$!
    if ! wait "$pollerPid"; then
        pollerPid=
        echo "desktop_bench: the start screen did not appear" >&2
        exit 1
    fi
    pollerPid=
    startMs=$(awk -v shown="$(tail -n1 "$work/poller.out")" -v started="$started" \
        'BEGIN { printf "%.1f", (shown - started) * 1000 }')
}

stopProgram() {
    kill -TERM "$programPid"
    local code=0
    wait "$programPid" || code=$?
    programPid=
    return "$code"
}

cpuTicks() {  # utime + stime of every thread, in clock ticks
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

echo "alternator desktop benchmark ($binary, Xvfb $DISPLAY 640x480x24)"

times=()
for run in $(seq "$starts"); do
    startProgram
    times+=("$startMs")
    if ((run < starts)); then stopProgram || true; fi
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
printf 'start to start screen:   median %s ms  (runs: %s ms; goal < 150 ms)\n' \
    "$(sed -n "$(((starts + 1) / 2))p" <<<"$sorted")" "${times[*]}"

# The last start stays on the menu, waiting for a click.
sleep 1
ticksBefore=$(cpuTicks "$programPid")
before=$EPOCHREALTIME
sleep "$idleSeconds"
ticksAfter=$(cpuTicks "$programPid")
after=$EPOCHREALTIME
awk -v ticks=$((ticksAfter - ticksBefore)) -v hz="$(getconf CLK_TCK)" \
    -v seconds="$(awk -v a="$after" -v b="$before" 'BEGIN { print a - b }')" \
    'BEGIN { printf "CPU while the menu waits: %.2f %% of one core over %.1f s (%d ticks of 1/%d s; goal < 0.5 %%)\n",
             100 * ticks / hz / seconds, seconds, ticks, hz }'

awk '/^Vm(RSS|HWM):/ { printf "%s %s %s\n", $1, $2, $3 }' "/proc/$programPid/status" |
    sed 's/^/resident memory: /'

if stopProgram; then
    echo "ended by SIGTERM (as a closed window): exit code 0"
else
    echo "ended by SIGTERM: exit code $? (expected 0)"
fi
