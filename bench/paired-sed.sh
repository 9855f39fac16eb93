#!/usr/bin/env bash
# Paired timings of Expand and sed on the 1,000,000-line box with the 5
# built-in and 20 user macros (values as long as their names, so both write
# the same bytes): each round times sed once and the benchmark's Expand and
# plain one-pass scan once, and the medians of the rounds are printed.
#   bash bench/paired-sed.sh BUILD_DIR [ROUNDS]
# BUILD_DIR is a native build (the linux preset) that has bench/expand_benchmark.
set -euo pipefail
build=${1:?usage: paired-sed.sh BUILD_DIR [ROUNDS]}
rounds=${2:-5}
bench="$build/bench/expand_benchmark"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$bench" --write-box25="$dir"
sed -f "$dir/box25.sed" "$dir/box25.txt" | cmp -s - "$dir/box25.expected" ||
    { echo "paired-sed.sh: sed and Expand write different bytes" >&2; exit 1; }

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: >"$dir/sed.ms"; : >"$dir/expand.ms"; : >"$dir/scan.ms"
for _ in $(seq "$rounds"); do
    start=$(date +%s%N)
    sed -f "$dir/box25.sed" "$dir/box25.txt" >/dev/null
    echo $(( ($(date +%s%N) - start) / 1000000 )) >>"$dir/sed.ms"
    "$bench" --benchmark_filter='Box25/1000000$' --benchmark_format=csv 2>/dev/null |
        awk -F, '/BM_ExpandBox25/ { print $4 >> "'"$dir/expand.ms"'" } /BM_PlainScanBox25/ { print $4 >> "'"$dir/scan.ms"'" }'
done
sed_ms=$(median <"$dir/sed.ms")
expand_ms=$(median <"$dir/expand.ms")
scan_ms=$(median <"$dir/scan.ms")
echo "1,000,000 lines, medians of $rounds rounds: sed $sed_ms ms, Expand $expand_ms ms, plain one-pass scan $scan_ms ms"
awk -v s="$sed_ms" -v e="$expand_ms" -v p="$scan_ms" \
    'BEGIN { printf "Expand / sed = %.3f (goal at most 0.25); Expand / plain scan = %.2f (goal at most 3)\n", e / s, e / p }'
