#!/usr/bin/env bash
# Paired whole-process timings of tavelin file as a user runs it (the file
# comment of a 1,000,000-line box template, on an 11-byte selection from
# standard input, looking first for a file comment that stands), against sed
# doing the same 25 substitutions over the same box and against a program
# that only reads the template, looks for every "$" in it with memchr and
# writes it (bench/ReadScanWrite.cpp). Each round runs the three (and tavelin
# --add-always) in turns, writing to a file; the medians of the rounds are
# printed with the peak memory of each.
#   bash bench/paired-file.sh BUILD_DIR [ROUNDS]
# BUILD_DIR is a native build (the linux preset) with bench/expand_benchmark,
# bench/read_scan_write and cli/tavelin.
set -euo pipefail
build=$(cd "${1:?usage: paired-file.sh BUILD_DIR [ROUNDS]}" && pwd)
rounds=${2:-7}
tavelin="$build/cli/tavelin"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

"$build/bench/expand_benchmark" --write-box25="$dir"
{ printf '[FILE COMMENT]'; cat box25.txt; echo '[~FILE COMMENT]'; } >CommTemp.txt
# The document's absolute path takes the spaces after its macro that it is longer by.
path="$dir/Parser.cpp"
name='$FILENAMEWPATH$'
pad=$(( ${#path} - ${#name} ))
spaces=$(printf '%*s' "$pad" '')
grep -v FILENAMEWPATH box25.sed >file.sed
printf 's/\\$FILENAMEWPATH\\$%s/%s/g\n' "$spaces" "$(printf '%s' "$path" | sed 's/[\/&]/\\&/g')" >>file.sed
printf 'int Parse()' >selection.txt
file=("$tavelin" file --templates CommTemp.txt --macros Macro.txt --document Parser.cpp --project Translate
      --date 04/12/2002 --no-input)

"${file[@]}" <selection.txt >tavelin.out
{ sed -f file.sed box25.txt; printf 'int Parse()'; } | cmp -s - tavelin.out ||
    { echo "paired-file.sh: sed and tavelin write different bytes" >&2; exit 1; }

# Wall milliseconds and peak KiB of one run, appended to NAME.ms and NAME.kb.
measure() {
    local name=$1; shift
    local start; start=$(date +%s%N)
    /usr/bin/time -f %M -o "$name.one" "$@" >"$name.out"
    echo $(( ($(date +%s%N) - start) / 1000000 )) >>"$name.ms"
    cat "$name.one" >>"$name.kb"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
names=(tavelin always sed scan)
for name in "${names[@]}"; do : >"$name.ms"; : >"$name.kb"; done
for round in $(seq "$rounds"); do
    # Each round starts with another of the four.
    for k in 0 1 2 3; do
        case ${names[$(( (k + round) % 4 ))]} in
            tavelin) measure tavelin "${file[@]}" <selection.txt ;;
            always) measure always "${file[@]}" --add-always <selection.txt ;;
            sed) measure sed sed -f file.sed box25.txt ;;
            scan) measure scan "$build/bench/read_scan_write" box25.txt ;;
        esac
    done
done
template_kb=$(( $(stat -c %s CommTemp.txt) / 1024 ))
for name in "${names[@]}"; do
    eval "${name}_ms=$(median <"$name.ms")"
    eval "${name}_kb=$(median <"$name.kb")"
done
echo "1,000,000 lines ($(( template_kb / 1024 )) MiB of template), medians of $rounds rounds, load $(cut -d' ' -f1 /proc/loadavg):"
echo "  tavelin file ${tavelin_ms} ms, ${tavelin_kb} KiB; --add-always ${always_ms} ms, ${always_kb} KiB"
echo "  sed ${sed_ms} ms, ${sed_kb} KiB; read + memchr + write ${scan_ms} ms, ${scan_kb} KiB"
awk -v t="$tavelin_ms" -v s="$sed_ms" -v p="$scan_ms" -v m="$tavelin_kb" -v b="$template_kb" 'BEGIN {
    printf "  tavelin / sed = %.3f (goal at most 0.2); tavelin / read + memchr + write = %.2f (goal at most 3)\n", t / s, t / p
    printf "  peak memory / template = %.2f (goal at most 2.5)\n", m / b }'
