#!/usr/bin/env bash
# Checks that every C++ file of the repository is as Debian's clang-format
# writes it with .clang-format, and names each one that is not; exits 1 then.
# With --fix it formats them in place instead.
#
#   scripts/format-check.sh [--fix]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages clang-format

cd "$ALT_ROOT"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
    clang-format -i "${sources[@]}"
    exit 0
fi
unformatted=()
for source in "${sources[@]}"; do
    clang-format --dry-run -Werror "$source" 2>/dev/null || unformatted+=("$source")
done
if [[ ${#unformatted[@]} -gt 0 ]]; then
    echo "not formatted as .clang-format says (scripts/format-check.sh --fix formats them):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "format: ${#sources[@]} C++ files as .clang-format writes them"
