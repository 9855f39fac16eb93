#!/usr/bin/env bash
# Sets up, builds and runs every test: the native suite (with the editor
# integrations in their editors), the same suite built
# with the address and undefined-behaviour sanitizers, a short run of each
# fuzz target (scripts/fuzz.sh --smoke), then the 32-bit Windows build under
# Wine, each test program in a private prefix.
# TAVELIN_BUILD_ROOT (default build) holds the build folders linux,
# linux-asan, linux-fuzz and mingw32; TAVELIN_JOBS (default: the number of cores) caps the parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -eq 0 ]; then
    bash scripts/setup.sh
fi
jobs=${TAVELIN_JOBS:-$(nproc)}
root=${TAVELIN_BUILD_ROOT:-build}
linux_dir="$root/linux"
asan_dir="$root/linux-asan"
mingw_dir="$root/mingw32"

echo "=== Native build ($linux_dir)"
cmake --preset linux -B "$linux_dir" >/dev/null
cmake --build "$linux_dir" -j "$jobs"
echo "=== Native suite"
ctest --test-dir "$linux_dir" --output-on-failure -j "$jobs"

echo "=== Native build with sanitizers ($asan_dir)"
cmake --preset linux-asan -B "$asan_dir" >/dev/null
cmake --build "$asan_dir" -j "$jobs"
echo "=== Native suite under the address and undefined-behaviour sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$asan_dir" --output-on-failure -j "$jobs"

echo "=== Fuzz targets, a few seconds each"
TAVELIN_BUILD_ROOT="$root" bash scripts/fuzz.sh --smoke --jobs "$jobs"

echo "=== Windows build, mingw-w64 i686 ($mingw_dir)"
cmake --preset mingw32 -B "$mingw_dir" >/dev/null
cmake --build "$mingw_dir" -j "$jobs"
export TAVELIN_WINE_BASE="$(cd "$mingw_dir" && pwd)/wine-base"
echo "=== Wine prefix: $(scripts/wine-prefix.sh)"
echo "=== Wine suite"
ctest --test-dir "$mingw_dir" --output-on-failure -j "$jobs"
