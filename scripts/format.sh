#!/usr/bin/env bash
# Formats every C++ file of the project in place (.clang-format); with --check,
# changes nothing and fails when a file is not formatted.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh" --habits
mode=(-i)
[ "${1:-}" = "--check" ] && mode=(--dry-run -Werror)
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 clang-format "${mode[@]}" ||
  { echo "format: the lines above are not formatted; scripts/format.sh formats them" >&2; exit 1; }
