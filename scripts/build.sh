#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $SKYGUARD_BUILD).
#   scripts/build.sh [cmake options] [-- targets]   e.g. scripts/build.sh -- skyguard
# Without targets it builds everything: the game, the tests and the benchmarks.
# SKYGUARD_JOBS limits the parallel compiles. The output is one progress line and
# whatever goes wrong (the compiler's errors and warnings, the step that failed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKYGUARD_BUILD:-$root/build}"
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  options+=("$1")
  shift
done
[ $# -gt 0 ] && shift  # the --; what follows are targets
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja "${options[@]}" >/dev/null

# Ninja's status lines become one line that counts up in place on a terminal, or a
# single line at the end elsewhere (a log, CI); every other line passes through.
terminal=0
[ -t 1 ] && terminal=1
NINJA_STATUS="[%f/%t] " ninja -C "$build" ${SKYGUARD_JOBS:+-j "$SKYGUARD_JOBS"} "$@" 2>&1 |
  awk -v terminal="$terminal" '
    function endLine() { if (open) printf "\n"; open = 0 }
    /^\[[0-9]+\/[0-9]+\] / {
      split(substr($1, 2, length($1) - 2), n, "/")
      done = n[1]; total = n[2]
      if (terminal) { printf "\rbuild: %d/%d steps", done, total; open = 1; fflush() }
      next
    }
    /^ninja: (Entering|Leaving) directory/ { next }
    /^ninja: no work to do/ { upToDate = 1; next }
    { endLine(); print; fflush() }
    END {
      if (terminal) endLine()
      if (upToDate) print "build: up to date"
      else if (!terminal && total) printf "build: %d/%d steps\n", done, total
    }'
