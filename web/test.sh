#!/usr/bin/env bash
# Builds the web page (and the native headless runner and data tool, unless
# a runner is given: the data tool is then the one beside it), then runs the
# end-to-end tests in Debian's Chromium, after the lint of the page's
# JavaScript. Installs what is missing.
#
#   web/test.sh [path/to/alternator-script]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/scripts/setup.sh"
install_packages build-essential cmake ninja-build zlib1g-dev chromium
# Node and npm may come from elsewhere than Debian.
command -v node >/dev/null || install_packages nodejs
command -v npm >/dev/null || install_packages npm

"$repo/web/build.sh" "$repo/build-web/page"
runner=${1:-}
if [[ -z $runner ]]; then
  cmake -S "$repo" -B "$repo/build-web/native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DALT_DESKTOP=OFF -DALT_TESTS=OFF -DALT_BENCHMARKS=OFF >/dev/null
  cmake --build "$repo/build-web/native" --target alternator-script alternator-data -j 4
  runner=$repo/build-web/native/alternator-script
fi
runner=$(cd "$(dirname "$runner")" && pwd)/$(basename "$runner")

cd "$repo/web"
npm ci --no-audit --no-fund --loglevel=error
# The page's JavaScript, linted as its own (web/eslint.config.mjs).
npx eslint .
ALT_PAGE="$repo/build-web/page" ALT_SCRIPT_RUNNER="$runner" ALT_DATA_TOOL="$(dirname "$runner")/alternator-data" \
  node --test --test-concurrency=2 --test-timeout=120000 e2e/
