#!/usr/bin/env bash
# Sets up, builds and runs every test: the C++ sources checked against
# .clang-format, the native suite (with the editor integrations in their
# editors), the same suite built
# with the address and undefined-behaviour sanitizers, a short run of each
# fuzz target (scripts/fuzz.sh --smoke), then the 32-bit Windows build under
# Wine, each test program in a private prefix. Each stage ends with its time,
# and the whole run with a table of them.
# TAVELIN_BUILD_ROOT (default build) holds the build folders linux,
# linux-asan, linux-fuzz and mingw32; TAVELIN_JOBS (default: the number of cores) caps the parallelism.
set -eEuo pipefail
cd "$(dirname "$0")/.."

# As root it installs what is missing; otherwise it names what is missing
# and stops here, before a build fails on it.
bash scripts/setup.sh
jobs=${TAVELIN_JOBS:-$(nproc)}
root=${TAVELIN_BUILD_ROOT:-build}
linux_dir="$root/linux"
asan_dir="$root/linux-asan"
mingw_dir="$root/mingw32"

times=()
stage_title=
stage_start=0
trap '[ -z "$stage_title" ] || echo "--- $stage_title: failed after $((SECONDS - stage_start)) s" >&2' ERR
# stage TITLE COMMAND...: runs the command under its title and tells its time.
stage() {
    stage_title=$1
    stage_start=$SECONDS
    shift
    echo "=== $stage_title"
    "$@"
    local took=$((SECONDS - stage_start))
    echo "--- $stage_title: $took s"
    times+=("$(printf '%6d s  %s' "$took" "$stage_title")")
    stage_title=
}

# build PRESET DIR [CMAKE-ARGUMENT]...: configures the preset into DIR and builds it.
build() {
    cmake --preset "$1" -B "$2" "${@:3}" >/dev/null
    cmake --build "$2" -j "$jobs"
}
asan_suite() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$asan_dir" --output-on-failure -j "$jobs"
}
wine_prefix() {
    local base
    base=$(scripts/wine-prefix.sh)
    echo "Wine prefix: $base"
}

# Every editor suite runs here: setup.sh has installed the editors.
stage "Native build ($linux_dir)" build linux "$linux_dir" -DTAVELIN_EDITOR_TESTS=ON
stage "Format check (clang-format, dry run)" cmake --build "$linux_dir" --target format-check
stage "Native suite" ctest --test-dir "$linux_dir" --output-on-failure -j "$jobs"

stage "Native build with sanitizers ($asan_dir)" build linux-asan "$asan_dir"
stage "Native suite under the address and undefined-behaviour sanitizers" asan_suite

stage "Fuzz targets, a few seconds each" env TAVELIN_BUILD_ROOT="$root" bash scripts/fuzz.sh --smoke --jobs "$jobs"

stage "Windows build, mingw-w64 i686 ($mingw_dir)" build mingw32 "$mingw_dir"
export TAVELIN_WINE_BASE="$(cd "$mingw_dir" && pwd)/wine-base"
stage "Wine prefix" wine_prefix
stage "Wine suite" ctest --test-dir "$mingw_dir" --output-on-failure -j "$jobs"

echo "=== Times"
printf '%s\n' "${times[@]}"
printf '%6d s  all\n' "$SECONDS"
