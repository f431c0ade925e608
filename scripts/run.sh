#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the current
# directory, where its data files are kept.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages "${ALT_BUILD_PACKAGES[@]}"
build_program
exec "$ALT_ROOT/build/alternator"
