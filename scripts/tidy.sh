#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bugprone, performance) over the project's sources,
# using the compile commands of build/ (or $SKYGUARD_BUILD). Extra arguments are
# file patterns to narrow the run, e.g. scripts/tidy.sh platform/physics. SKYGUARD_JOBS
# limits the parallel checks (default: one per core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKYGUARD_BUILD:-$root/build}"
[ -f "$build/compile_commands.json" ] || SKYGUARD_BUILD="$build" "$root/scripts/build.sh"
filters=("$@")
if [ ${#filters[@]} -eq 0 ]; then
  # The product's folders: the engine, the app, the scenes and every game folder the build lists.
  game="$(sed -n 's/^set(SKYGUARD_GAME_FOLDERS \(.*\))$/\1/p' "$root/CMakeLists.txt" | tr ' ' '|')"
  filters=("$root/(app|content|platform|game/($game))/")
fi
run-clang-tidy -quiet -p "$build" -j "${SKYGUARD_JOBS:-$(nproc)}" "${filters[@]}"
