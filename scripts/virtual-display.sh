# Shared by the desktop program's key checks: source it. Installs what a
# virtual X display needs and defines press_on_virtual_display.

# xvfb-run needs xauth, which xvfb only recommends.
install_packages xvfb xauth xdotool

# Starts PROGRAM on a virtual X display in the current directory, runs STEPS
# (bash, with $window the program's window) once the window is there, waits
# up to 5 s for a file matching PATTERN, and fails unless the window title
# then names it. A window that never shows must not hang the tests.
#
#   press_on_virtual_display PROGRAM PATTERN STEPS
press_on_virtual_display() {
    timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        set -euo pipefail
        "$0" >/dev/null 2>&1 &
        program=$!
        trap "kill $program 2>/dev/null || true" EXIT
        window=$(xdotool search --sync --limit 1 --name "^Alternatore Trifase$")
        sleep 1
        eval "$2"
        for _ in $(seq 50); do
            compgen -G "$1" >/dev/null && break
            sleep 0.1
        done
        title=$(xdotool getwindowname "$window")
        kill $program
        [[ $title == *$1* ]] || { echo "the title does not name $1: $title" >&2; exit 1; }
    ' "$1" "$2" "$3"
}
