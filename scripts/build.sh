#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $SKYGUARD_BUILD).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKYGUARD_BUILD:-$root/build}"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
ninja -C "$build"
