#!/usr/bin/env bash
# Makes the README's pictures with the scripted runner: docs/NAME.png from
# docs/scripts/NAME.txt (the snapshot that each script names NAME).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runner="${1:-$root/build/alternator-script}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for script in "$root"/docs/scripts/*.txt; do
    name="$(basename "$script" .txt)"
    (cd "$work" && "$runner" --out "$work/$name" "$script") || [ $? -eq 3 ]
    cp "$work/$name/$name.png" "$root/docs/$name.png"
done
