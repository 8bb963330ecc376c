#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ (or $SKYGUARD_FUZZ_BUILD) and
# runs each for SECONDS seconds (default 30), one after the other. Exits non-zero when a target
# crashes or breaks one of its rules; the input that did it is kept in build-fuzz/crashes/.
# What each target learns is kept in build-fuzz/corpus/ and used again by the next run.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds="${1:-30}"
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;;
esac
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKYGUARD_FUZZ_BUILD:-$root/build-fuzz}"
"$root/scripts/setup.sh" --fuzz
CC=clang-14 CXX=clang++-14 SKYGUARD_BUILD="$build" SKYGUARD_JOBS="${SKYGUARD_JOBS:-$(nproc)}" \
  "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYGUARD_FUZZ=ON -DSKYGUARD_TESTS=OFF \
  -DSKYGUARD_BENCH=OFF -- fuzz_targets
export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || true)}"
mkdir -p "$build/crashes"
for bin in "$build"/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  target="${bin##*/fuzz_}"
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzz: $target for $seconds s"
  "$bin" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" 2>"$build/$target.log" ||
    { tail -n 40 "$build/$target.log" >&2; echo "fuzz: $target failed; the input is in $build/crashes/" >&2; exit 1; }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log" | sed "s/^/fuzz: $target /"
done
