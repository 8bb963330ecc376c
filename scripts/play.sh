#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to the game (see README).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
exec "${SKYGUARD_BUILD:-$root/build}/skyguard" "$@"
