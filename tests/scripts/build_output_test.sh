#!/usr/bin/env bash
# The build scripts' terminal output, against stand-ins for cmake, ninja and the game:
# play.sh builds the game's target alone (with SKYGUARD_JOBS compiles) and starts it,
# and a build prints one progress line and whatever went wrong, never ninja's step lines.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build"
failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
# Ninja as it prints when its output is not a terminal; NINJA_FAIL=1 makes the second step fail.
cat >"$work/bin/ninja" <<'NINJA'
#!/bin/sh
echo "$@" >"$NINJA_ARGS"
echo "ninja: Entering directory \`build'"
echo "[1/3] Building CXX object a.o"
if [ "${NINJA_FAIL:-0}" = 1 ]; then
  echo "FAILED: b.o"
  echo "b.cpp:3:1: error: expected ';' before '}' token" >&2
  echo "ninja: build stopped: subcommand failed."
  exit 1
fi
echo "[2/3] Building CXX object b.o"
echo "[3/3] Linking CXX executable skyguard"
NINJA
printf '#!/bin/sh\necho "the game started with $*"\n' >"$work/build/skyguard"
chmod +x "$work/bin/"* "$work/build/skyguard"
export PATH="$work/bin:$PATH" SKYGUARD_BUILD="$work/build" NINJA_ARGS="$work/ninja-args"

out="$(SKYGUARD_JOBS=3 "$root/scripts/play.sh" --level 3 2>&1)" || fail "play.sh failed: $out"
args="$(cat "$work/ninja-args")"
case " $args " in *" skyguard "*) ;; *) fail "play.sh built more than the game: ninja $args" ;; esac
case " $args " in *" -j 3 "*) ;; *) fail "SKYGUARD_JOBS=3 did not reach ninja: ninja $args" ;; esac
expected="$(printf 'build: 3/3 steps\nthe game started with --level 3')"
[ "$out" = "$expected" ] || fail "play.sh printed:
$out"

out="$(NINJA_FAIL=1 "$root/scripts/build.sh" 2>&1)" && fail "a failed build passed"
case "$out" in *"FAILED: b.o"*"error: expected ';'"*"subcommand failed"*) ;; *) fail "the failure is not shown: $out" ;; esac
case "$out" in *"[1/3]"* | *"Entering directory"*) fail "ninja's own lines came through: $out" ;; esac
[ "$(grep -c '^build: ' <<<"$out")" -le 1 ] || fail "more than one progress line: $out"

[ "$failures" = 0 ] && echo "build output: as expected"
exit "$failures"
