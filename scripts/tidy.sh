#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bugprone, performance; every warning is an error) over the
# project's sources, using the compile commands of build/ (or $SKYGUARD_BUILD). Extra
# arguments are file patterns to narrow the run, e.g. scripts/tidy.sh platform/physics;
# --changed narrows it to the sources that differ from main (or $SKYGUARD_TIDY_BASE), a
# changed header standing for the source of the same name. SKYGUARD_JOBS limits the
# parallel checks (default: one per core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKYGUARD_BUILD:-$root/build}"
"$root/scripts/setup.sh" --habits
[ -f "$build/compile_commands.json" ] || SKYGUARD_BUILD="$build" "$root/scripts/build.sh"
# The product's folders: the engine, the app, the scenes and every game folder the build lists.
game="$(sed -n 's/^set(SKYGUARD_GAME_FOLDERS \(.*\))$/\1/p' "$root/CMakeLists.txt" | tr ' ' '|')"
product="$root/(app|content|platform|game/($game))/"
filters=("$@")
against="${SKYGUARD_TIDY_BASE:-main}"
if [ "${1:-}" = "--changed" ] && ! base="$(git -C "$root" merge-base HEAD "$against" 2>/dev/null)"; then
  echo "tidy: no $against to compare with, so every source"
  filters=()
elif [ "${1:-}" = "--changed" ]; then
  # Committed since the base, changed in the tree, or new: as sources, each once.
  mapfile -t filters < <(
    { git -C "$root" diff --name-only "$base" -- '*.cpp' '*.h'
      git -C "$root" ls-files --others --exclude-standard -- '*.cpp' '*.h'; } |
      sed 's/\.h$/.cpp/' | sort -u | while read -r f; do
        [ -f "$root/$f" ] && echo "$root/$f"
      done | grep -E "^$product" || true)
  if [ ${#filters[@]} -eq 0 ]; then
    echo "tidy: no source of the product differs from $against"
    exit 0
  fi
  filters=("${filters[@]/%/\$}")  # whole paths, not prefixes
fi
[ ${#filters[@]} -gt 0 ] || filters=("$product")
# Without the count of the libraries' own warnings that each file's check hides.
run-clang-tidy -quiet -p "$build" -j "${SKYGUARD_JOBS:-$(nproc)}" "${filters[@]}" 2>&1 |
  sed '/^[0-9]* warnings\? generated\.$/d' ||
  { echo "tidy: clang-tidy found the faults above" >&2; exit 1; }
