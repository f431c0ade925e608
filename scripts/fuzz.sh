#!/usr/bin/env bash
# Fuzzes the data file for SECONDS (default 60) with libFuzzer: every input
# is loaded as a data file, both sheets are evaluated and every diagram is
# opened and walked (tests/fuzz). The program is built with Debian's clang
# under the address and undefined-behaviour sanitizers in build-fuzz.
# New inputs grow build-fuzz/corpus (the seeds in tests/fuzz/corpus are read
# only); inputs that show a finding are saved in build-fuzz/findings and
# listed at the end. Exit 1 when this run found anything.
#
#   scripts/fuzz.sh [SECONDS]
#   ALT_FUZZ_SEED=N       a fixed seed for the fuzzer (default: a fresh one)
#   ALT_FUZZ_JOBS=N       parallel fuzzing processes (default 1)
#   ALT_FUZZ_FOLDER=DIR   build, corpus and findings there instead of build-fuzz
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

seconds=${1:-60}
jobs=${ALT_FUZZ_JOBS:-1}
folder=${ALT_FUZZ_FOLDER:-$ALT_ROOT/build-fuzz}
# libFuzzer and the sanitizer runtimes are only recommended by clang.
install_packages "${ALT_BUILD_PACKAGES[@]}" clang libclang-rt-dev

sanitizers="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow,float-divide-by-zero"
sanitizers+=" -fno-sanitize-recover=all"
CXX=clang++ cmake -S "$ALT_ROOT" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALT_DESKTOP=OFF \
    -DALT_BENCHMARKS=OFF -DALT_TESTS=ON -DALT_FUZZER=ON -DALT_WARNINGS_AS_ERRORS=ON \
    -DCMAKE_CXX_FLAGS="$sanitizers" >/dev/null
cmake --build "$folder" -j "$(nproc)" --target alt_fuzz_data_file

corpus="$folder/corpus"
findings="$folder/findings"
mkdir -p "$corpus" "$findings"
started="$folder/.fuzz-started"
touch "$started"
log="$folder/fuzz.log"

options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=20000
         -artifact_prefix="$findings/" -print_final_stats=1)
[ -n "${ALT_FUZZ_SEED:-}" ] && options+=(-seed="$ALT_FUZZ_SEED")
# In fork mode a finding does not end the run: the fuzzer saves it and goes on.
options+=(-fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)

echo "Fuzzing the data file for $seconds s ($jobs process(es)); log in $log"
status=0
(cd "$folder" && ./tests/fuzz/alt_fuzz_data_file "${options[@]}" "$corpus" "$ALT_ROOT/tests/fuzz/corpus") \
    >"$log" 2>&1 || status=$?

runs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
mapfile -t found < <(find "$findings" -type f -newer "$started" | sort)
echo "runs: ${runs:-0}, corpus: $(find "$corpus" -type f | wc -l) inputs, findings: ${#found[@]}"
for file in "${found[@]}"; do
    echo "  $file"
    # What it shows: the pass's own findings, or the sanitizer's first line.
    "$folder/tests/fuzz/alt_fuzz_data_file" "$file" 2>&1 |
        grep -a -m 3 -E "^finding: |runtime error|ERROR: (Address|Leak)Sanitizer|ERROR: libFuzzer: timeout" |
        sed 's/^/    /' || true
done
if [ ${#found[@]} -gt 0 ]; then
    echo "Replay one to see what it shows: $folder/tests/fuzz/alt_fuzz_data_file FILE"
    exit 1
fi
if [ "$status" -ne 0 ]; then
    tail -n 20 "$log"
    echo "The fuzzer stopped with status $status."
    exit "$status"
fi
