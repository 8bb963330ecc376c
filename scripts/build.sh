#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $SKYGUARD_BUILD);
# SKYGUARD_JOBS limits the parallel compiles.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKYGUARD_BUILD:-$root/build}"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
ninja -C "$build" ${SKYGUARD_JOBS:+-j "$SKYGUARD_JOBS"}
