#!/usr/bin/env bash
# The desktop program on a virtual X display: F12 must write the picture of
# the screen, 1280 x 960 in indexed colour, into the program's current
# directory, and the window title must name it.
#
#   scripts/desktop-picture.sh [path/to/alternator]     (default: build/alternator)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$ALT_ROOT/scripts/virtual-display.sh"
program=$(realpath "${1:-$ALT_ROOT/build/alternator}")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

cd "$folder"
press_on_virtual_display "$program" "alternatore-*.png" 'xdotool key --window "$window" F12'

pictures=(alternatore-*.png)
[[ -e ${pictures[0]} && ${#pictures[@]} -eq 1 ]] || { echo "F12 wrote no picture" >&2; exit 1; }
[[ ${pictures[0]} =~ ^alternatore-[0-9]{8}-[0-9]{6}\.png$ ]] || { echo "unexpected name ${pictures[0]}" >&2; exit 1; }
# IHDR: width and height, bit depth 8, colour type 3 (palette).
header=$(od -An -tx1 -j16 -N10 "${pictures[0]}" | tr -d ' \n')
[[ $header == 00000500000003c00803 ]] || { echo "not a 1280 x 960 indexed PNG: $header" >&2; exit 1; }
echo "F12 on the desktop wrote ${pictures[0]}"
