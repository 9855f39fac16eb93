#!/usr/bin/env bash
# Measures how well function comments name the parameters of Python
# functions (scripts/measure_python.py says how): Python's own ast module
# reads the standard library that Debian installs (/usr/lib/python3.11), and
# `tavelin function --language python` comments each function. Not part of
# the test command; run it on demand.
#
#   scripts/measure-python.sh [--before REV] [--show N]
#
# --before REV: also measure the program built from revision REV, for a
# before-and-after figure. --show N: print N functions that come out wrong.
# TAVELIN_BUILD_ROOT (default build) holds measure-python/ with the builds;
# TAVELIN_JOBS (default: the number of cores) caps the build's parallelism and
# the programs run at once.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/measure-builds.sh
measure_options "$0" "$@"
if [ ! -d /usr/lib/python3.11 ]; then
    echo "measure-python.sh: /usr/lib/python3.11 is not there; it comes with Debian's python3.11" >&2
    exit 1
fi

jobs=${TAVELIN_JOBS:-$(nproc)}
root=$(mkdir -p "${TAVELIN_BUILD_ROOT:-build}/measure-python" && cd "${TAVELIN_BUILD_ROOT:-build}/measure-python" && pwd)

measure_builds "$root" "$before"

/usr/bin/python3 scripts/measure_python.py --show "$show" --jobs "$jobs" --templates defaults/CommTemp.txt \
    "${programs[@]}"
