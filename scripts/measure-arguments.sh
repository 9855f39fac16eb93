#!/usr/bin/env bash
# Measures how well function comments name the parameters of real
# declarations (scripts/measure_arguments.py says how): clang reads the
# function declarations of mingw-w64's Windows SDK and DDK headers, glibc's,
# libstdc++'s and Qt 5's, and `tavelin function` comments each. Not part of the
# test command; run it on demand.
#
#   scripts/measure-arguments.sh [--before REV] [--show N]
#
# --before REV: also measure the program built from revision REV, for a
# before-and-after figure. --show N: print N declarations that come out wrong.
# TAVELIN_BUILD_ROOT (default build) holds measure/ with the builds and the
# declarations clang found; TAVELIN_JOBS (default: the number of cores) caps
# the build's parallelism. Installs what it needs when run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/measure-builds.sh
measure_options "$0" "$@"

# One package a line, each with what needs it.
packages=(
    python3-clang-14                  # clang's reading of the headers, from Python
    mingw-w64-common                  # the Windows SDK and DDK headers
    qtbase5-dev                       # the Qt 5 headers
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "measure-arguments.sh: missing packages (${missing[*]}); run it as root once" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
bash scripts/setup.sh

jobs=${TAVELIN_JOBS:-$(nproc)}
root=$(mkdir -p "${TAVELIN_BUILD_ROOT:-build}/measure" && cd "${TAVELIN_BUILD_ROOT:-build}/measure" && pwd)

measure_builds "$root" "$before"

/usr/bin/python3 scripts/measure_arguments.py --cache "$root/declarations.json" --show "$show" \
    --templates defaults/CommTemp.txt "${programs[@]}"
