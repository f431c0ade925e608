# Shared by the desktop benchmarks: starts a virtual X display. Source it.

# Starts Xvfb with a screen of SIZE (e.g. 640x480x24), keeps its process id
# in xvfbPid and exports DISPLAY once the display accepts clients. The file
# WORK/display receives the display number; NAME prefixes the error message.
start_virtual_display() {
    local size=$1 work=$2 name=$3
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfbPid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.05
    done
    [[ -s $work/display ]] || { echo "$name: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    # The display number may be written a little before clients are accepted.
    for _ in $(seq 100); do
        python3 -c 'import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
sys.exit(0 if x11.XOpenDisplay(None) else 1)' && break
        sleep 0.05
    done
}
