#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and
# runs every test: the unit and screen tests, then the web page's end-to-end
# tests in Chromium.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages "${ALT_BUILD_PACKAGES[@]}"
build_program -DALT_WARNINGS_AS_ERRORS=ON
(cd "$ALT_ROOT/build" && ctest --output-on-failure -j "$(nproc)")
bash "$ALT_ROOT/web/test.sh" "$ALT_ROOT/build/alternator-script"
