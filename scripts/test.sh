#!/usr/bin/env bash
# Sets up, builds and runs every test: the format check, the suite with warnings as
# errors and clang-tidy over the product, then the same suite under AddressSanitizer
# and UndefinedBehaviorSanitizer, then each fuzz target for a few seconds.
#   SKYGUARD_QUICK=1 ./scripts/test.sh   only the first pass, tidying only the sources
#                                        that differ from main (a developer's loop)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKYGUARD_BUILD:-$root/build}"
jobs="${SKYGUARD_JOBS:-$(nproc)}"
passed=0
# Runs CTest in a build folder and counts what passed (a failure stops the script).
run_suite() {
  local log
  log="$(mktemp)"
  (cd "$1" && ctest --output-on-failure -j "$jobs") | tee "$log"
  passed=$((passed + $(sed -n 's/.* 0 tests failed out of \([0-9]*\)$/\1/p' "$log")))
  rm -f "$log"
}

# The habits first where they are cheap: formatting needs no build, tidy needs the compile
# commands and sources that compile, and both fail before the long suites start.
"$root/scripts/format.sh" --check
SKYGUARD_BUILD="$build" "$root/scripts/build.sh" -DSKYGUARD_WERROR=ON
if [ "${SKYGUARD_QUICK:-0}" = 1 ]; then
  SKYGUARD_BUILD="$build" "$root/scripts/tidy.sh" --changed
else
  SKYGUARD_BUILD="$build" "$root/scripts/tidy.sh"
fi
run_suite "$build"
if [ "${SKYGUARD_QUICK:-0}" = 1 ]; then echo "tests: $passed passed, 0 failed"; exit 0; fi

# The sanitizer pass: no benchmarks, a light optimisation and precompiled headers so it
# builds and runs fast (the first pass has already checked each file's own includes).
asan="${SKYGUARD_ASAN_BUILD:-$root/build-asan}"
SKYGUARD_BUILD="$asan" "$root/scripts/build.sh" -DSKYGUARD_SANITIZE=ON -DSKYGUARD_BENCH=OFF \
  -DSKYGUARD_WERROR=ON -DSKYGUARD_PCH=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's software driver is loaded and unloaded with each GL context; once unmapped,
# the blocks its globals pointed at read as leaks. Kept loaded, nothing needs suppressing.
driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)"
if [ -n "$driver" ]; then
  export LD_PRELOAD="$driver"
  ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
run_suite "$asan"

# The fuzz targets (save file bytes, save rows, the saved time forms, the command line), briefly.
"$root/scripts/fuzz.sh" "${SKYGUARD_FUZZ_SECONDS:-10}"
echo "tests: $passed passed, 0 failed"
