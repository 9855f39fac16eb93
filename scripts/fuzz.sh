#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (preset linux-fuzz: clang with the
# address and undefined-behaviour sanitizers) and runs each for a given time,
# several at once, then prints per target the executions, the coverage
# (libFuzzer's cov: edges, ft: features), the corpus and the findings.
#
#   scripts/fuzz.sh [--seconds N] [--jobs N] [--smoke] [TARGET...]
#
# TARGET: template_file, macro_file, expand, arguments, command_line, recognise (all
# without names). --seconds: per target (default 600). --jobs: targets run at
# once (default TAVELIN_JOBS, else the number of cores). --smoke: the short run
# of the test command: 8 seconds each unless --seconds is given, a fresh
# corpus, a fixed random seed and the limits below.
#
# A long run goes on after a finding (libFuzzer is started again on its corpus
# until the time is up); a smoke run stops at the first. Each run first replays fuzz/regressions/TARGET/ (inputs that once failed and
# must pass), then fuzzes from the seeds (written by fuzz_seeds from the golden
# cases, defaults/ and the documented examples) and the corpus of earlier runs,
# which is kept in BUILD_ROOT/fuzz/TARGET/corpus. Findings go to
# BUILD_ROOT/fuzz/TARGET/findings, libFuzzer's output to BUILD_ROOT/fuzz/TARGET/log
# (BUILD_ROOT/fuzz-smoke for a smoke run, whose corpus starts empty each time).
# Exit status 1 when any target has a finding.
# TAVELIN_BUILD_ROOT (default build) holds linux-fuzz, fuzz and fuzz-smoke.
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(template_file macro_file expand arguments command_line recognise)
seconds=""
jobs=${TAVELIN_JOBS:-$(nproc)}
smoke=0
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --seconds=*) seconds=${1#*=}; shift ;;
        --jobs) jobs=$2; shift 2 ;;
        --jobs=*) jobs=${1#*=}; shift ;;
        --smoke) smoke=1; shift ;;
        -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
        *)
            name=${1#fuzz_}
            if [[ " ${all_targets[*]} " != *" $name "* ]]; then
                echo "fuzz.sh: unknown target $1 (targets: ${all_targets[*]})" >&2
                exit 2
            fi
            targets+=("$name"); shift ;;
    esac
done
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
if [ -z "$seconds" ]; then
    if [ $smoke -eq 1 ]; then seconds=8; else seconds=600; fi
fi

# Limits: what takes longer than 10 s or more than 2 GB for one input is a
# finding, in the smoke run as in a long one (the expansion is linear and ends
# at its size limit on hostile input).
limits=(-timeout=10 -rss_limit_mb=2048)
if [ $smoke -eq 1 ]; then
    limits+=(-max_len=4096 -seed=1)
else
    limits+=(-max_len=8192)
fi

root=${TAVELIN_BUILD_ROOT:-build}
# Absolute, so that the paths the targets write and the stores report agree.
mkdir -p "$root" && root=$(cd "$root" && pwd)
build="$root/linux-fuzz"
work="$root/fuzz"
[ $smoke -eq 1 ] && work="$root/fuzz-smoke"
echo "=== Fuzz targets build ($build)"
cmake --preset linux-fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzz_targets -j "$jobs" >/dev/null
rm -rf "$work/seeds"
"$build/fuzz/fuzz_seeds" . "$work/seeds"

# Runs one target; its summary line goes to $work/TARGET/summary.
run_target() {
    set +e
    local target=$1
    local binary="$build/fuzz/fuzz_$target"
    local dir="$work/$target"
    local corpus="$dir/corpus"
    mkdir -p "$dir"
    [ $smoke -eq 1 ] && rm -rf "$corpus"
    rm -rf "$dir/findings" "$dir/summary"
    mkdir -p "$corpus" "$dir/findings"
    : >"$dir/log"
    # The targets write their input files below TMPDIR; a crashed one leaves them.
    export TMPDIR="$dir/tmp"
    rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
    local status=0
    local regressions=(fuzz/regressions/"$target"/*)
    if [ -e "${regressions[0]}" ]; then
        "$binary" "${limits[@]}" -artifact_prefix="$dir/findings/" "${regressions[@]}" >>"$dir/log" 2>&1 || status=$?
    fi
    # libFuzzer stops at a finding: a long run starts it again on the corpus it
    # has grown until the time is used up, a smoke run stops there.
    local executions=0 began=$SECONDS left=$seconds
    while [ $status -eq 0 ] || [ $smoke -eq 0 ]; do
        [ "$left" -gt 0 ] || break
        local code=0 started=$SECONDS
        "$binary" "${limits[@]}" -max_total_time="$left" -print_final_stats=1 \
            -artifact_prefix="$dir/findings/" "$corpus" "$work/seeds/$target" >"$dir/run.log" 2>&1 || code=$?
        cat "$dir/run.log" >>"$dir/log"
        [ $code -ne 0 ] && status=$code
        local ran
        ran=$(grep -a -o '^#[0-9]\+' "$dir/run.log" | tail -1 | tr -d '#')
        executions=$((executions + ${ran:-0}))
        left=$((seconds - (SECONDS - began)))
        # An input of the corpus that fails at once would only fail again.
        [ $code -ne 0 ] && [ $((SECONDS - started)) -lt 3 ] && break
    done
    rm -rf "$dir/run.log" "$TMPDIR"
    # Coverage and corpus as libFuzzer last counted them (the corpus in memory,
    # without the inputs that a smaller one has replaced).
    local coverage features corpusSize findings
    coverage=$(grep -a -o 'cov: [0-9]*' "$dir/log" | tail -1 | awk '{print $2}')
    features=$(grep -a -o 'ft: [0-9]*' "$dir/log" | tail -1 | awk '{print $2}')
    corpusSize=$(grep -a -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$dir/log" | tail -1 | awk '{print $2}')
    findings=$(find "$dir/findings" -type f | wc -l)
    printf '%-14s %12s %7s %8s %14s %9s %s\n' "$target" "${executions:--}" "${coverage:--}" \
        "${features:--}" "${corpusSize:--}" "$findings" "$( [ $status -eq 0 ] && echo ok || echo "exit $status")" \
        >"$dir/summary"
}

echo "=== Fuzzing ${targets[*]}: $seconds s each, $jobs at once$( [ $smoke -eq 1 ] && echo ', smoke run')"
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_target "$target" &
    running=$((running + 1))
done
wait

printf '%-14s %12s %7s %8s %14s %9s %s\n' target executions cov ft corpus findings status
failed=0
for target in "${targets[@]}"; do
    cat "$work/$target/summary"
    if [ -n "$(find "$work/$target/findings" -type f)" ] || ! grep -q ' ok$' "$work/$target/summary"; then
        failed=1
        echo "--- $target: findings in $work/$target/findings, log $work/$target/log" >&2
        grep -a -m 3 -E 'ERROR: |property broken|SUMMARY: ' "$work/$target/log" >&2 || true
    fi
done
exit $failed
