#!/usr/bin/env bash
# Sets up, builds the game alone (scripts/test.sh builds the tests and benchmarks)
# and runs it. Arguments go to the game (see README).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" -- skyguard
exec "${SKYGUARD_BUILD:-$root/build}/skyguard" "$@"
