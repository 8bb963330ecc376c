#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
cd "${SKYGUARD_BUILD:-$root/build}"
ctest --output-on-failure -j "$(nproc)"
