#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Skyguard need,
# only when some are missing. Safe to run again and again. With --fuzz, also what the
# fuzz targets need: clang with libFuzzer, and llvm's symbolizer for readable crash reports;
# with --habits, the formatter and clang-tidy (with its parallel runner, run-clang-tidy).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libepoxy-dev libgl1-mesa-dri libegl1 libegl-mesa0
  libbullet-dev
  librecast-dev
  libopenal-dev libopenal1
  libstb-dev
  libsqlite3-dev
  libspdlog-dev libfmt-dev
  libcli11-dev
  libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
for extra in "$@"; do
  case "$extra" in
    --fuzz) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    --habits) packages+=(clang-format clang-tidy) ;;
    *) echo "usage: $0 [--fuzz] [--habits]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
  else
    echo "setup: these packages are missing and installing them needs root. Run:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  as_root=()
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
