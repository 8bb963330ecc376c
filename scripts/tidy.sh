#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bugprone, performance) over the project's sources,
# using the compile commands of build/ (or $SKYGUARD_BUILD). Extra arguments are
# file patterns to narrow the run, e.g. scripts/tidy.sh platform/physics.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKYGUARD_BUILD:-$root/build}"
[ -f "$build/compile_commands.json" ] || SKYGUARD_BUILD="$build" "$root/scripts/build.sh"
filters=("$@")
[ ${#filters[@]} -eq 0 ] && filters=("$root/(app|content|platform|shell|state|levels|gameplay|hud|hero|world|menus|audio)/")
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "${filters[@]}"
