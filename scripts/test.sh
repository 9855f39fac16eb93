#!/usr/bin/env bash
# Sets up, builds both ways and runs every test: the native suite, then the
# 32-bit Windows build under Wine, each test program in a private prefix.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -eq 0 ]; then
    bash scripts/setup.sh
fi
jobs=$(nproc)

echo "=== Native build"
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
echo "=== Native suite"
ctest --preset linux -j "$jobs"

echo "=== Windows build (mingw-w64 i686)"
cmake --preset mingw32 >/dev/null
cmake --build --preset mingw32 -j "$jobs"
export TAVELIN_WINE_BASE="$PWD/build/mingw32/wine-base"
echo "=== Wine prefix: $(scripts/wine-prefix.sh)"
echo "=== Wine suite"
ctest --preset mingw32 -j "$jobs"
