#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to the game (see README).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
if [ "$#" -eq 0 ]; then
  # Until the game has a window: a headless start of level 3 (a dual level).
  set -- --headless --level 3 --seconds 12
fi
exec "${SKYGUARD_BUILD:-$root/build}/skyguard" "$@"
