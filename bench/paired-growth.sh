#!/usr/bin/env bash
# Whole-process timings of tavelin looking for a comment that stands, as a
# user runs it, on the shapes that grow: each shape at n and 2n (and 4n),
# with the time and peak memory of each size and the factor per doubling
# (the goal: at most 2.3). Each size first writes the comment into a
# document (tavelin file or function --in-place), then times the command
# that finds it standing, the median of ROUNDS runs.
#   bash bench/paired-growth.sh BUILD_DIR [ROUNDS] [SHAPE...]
# SHAPE: box (prompts one a line of a box), lines (the same as "//" lines
# without a border), macros (user macros, one a line of a box), oneline
# (prompts on one line, laid into lines), params (a function comment with
# that many parameters). BUILD_DIR is a native build with cli/tavelin.
set -euo pipefail
build=$(cd "${1:?usage: paired-growth.sh BUILD_DIR [ROUNDS] [SHAPE...]}" && pwd)
rounds=${2:-3}
shift $(( $# >= 2 ? 2 : 1 ))
shapes=("$@")
[ ${#shapes[@]} -eq 0 ] && shapes=(box macros oneline params lines)
tavelin="$build/cli/tavelin"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
common=(--templates CommTemp.txt --macros Macro.txt --answers answers.txt --no-input --date 04/12/2002)

# Writes CommTemp.txt, Macro.txt, answers.txt and doc.c with the comment for shape and n.
make_shape() {
    local shape=$1 n=$2 i
    : >Macro.txt
    : >answers.txt
    printf 'int x;\n' >doc.c
    case $shape in
        box|lines|macros)
            {
                echo '[FILE COMMENT]'
                [ "$shape" = lines ] || echo '/****************************************'
                for i in $(seq "$n"); do
                    case $shape in
                        box) printf '** P%-6s: $ASKTOUSERQ%s$ %*s**\n' "$i" "$i" $(( 20 - ${#i} )) '' ;;
                        lines) printf '// P%s: $ASKTOUSERQ%s$\n' "$i" "$i" ;;
                        macros) printf '** M%-6s: $M%s$ %*s**\n' "$i" "$i" $(( 27 - ${#i} )) '' ;;
                    esac
                done
                [ "$shape" = lines ] || echo '****************************************/'
                echo '[~FILE COMMENT]'
            } >CommTemp.txt
            if [ "$shape" = macros ]; then
                for i in $(seq "$n"); do printf '#@ $M%s$ = value %s @#\n' "$i" "$i"; done >Macro.txt
            else
                for i in $(seq "$n"); do printf 'Q%s=answer %s\n' "$i" "$i"; done >answers.txt
            fi
            "$tavelin" file "${common[@]}" -i doc.c 2>/dev/null || true
            run=(file "${common[@]}" doc.c) ;;
        oneline)
            {
                echo '[FILE COMMENT]'
                printf '// Notes:'
                for i in $(seq "$n"); do printf ' $ASKTOUSERQ%s$' "$i"; done
                printf '\n[~FILE COMMENT]\n'
            } >CommTemp.txt
            for i in $(seq "$n"); do printf 'Q%s=a%s\n' "$i" "$i"; done >answers.txt
            "$tavelin" file "${common[@]}" -i doc.c 2>/dev/null || true
            run=(file "${common[@]}" doc.c) ;;
        params)
            printf '[FUNCTION COMMENT]\n// Purpose   : $ASKTOUSERWhat$\n// Arguments : $FUNCTIONARGUMENT$\n[~FUNCTION COMMENT]\n' \
                >CommTemp.txt
            { printf 'int f('; for i in $(seq "$n"); do printf 'int a%s%s' "$i" "$([ "$i" -lt "$n" ] && echo ', ')"; done
              printf ');\n'; } >doc.c
            { echo 'What=does x'; for i in $(seq "$n"); do printf 'a%s_ARGUMENT=arg %s\n' "$i" "$i"; done; } >answers.txt
            "$tavelin" function "${common[@]}" --in-place --declaration 1 doc.c 2>/dev/null || true
            run=(update "${common[@]}" --declaration "$(grep -n '^int f' doc.c | cut -d: -f1)" doc.c) ;;
    esac
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
sizes_of() {
    case $1 in
        box) echo 1000 2000 4000 ;;
        macros) echo 1000 2000 4000 ;;
        lines) echo 250 500 1000 ;;
        oneline) echo 25 50 100 ;;
        params) echo 25 50 100 ;;
    esac
}
for shape in "${shapes[@]}"; do
    previous=""
    for n in $(sizes_of "$shape"); do
        make_shape "$shape" "$n"
        : >ms; : >kb
        for round in $(seq "$rounds"); do
            start=$(date +%s%N)
            /usr/bin/time -f %M -o one "$tavelin" "${run[@]}" >out 2>err || true
            echo $(( ($(date +%s%N) - start) / 1000000 )) >>ms
            cat one >>kb
        done
        ms=$(median <ms); kb=$(median <kb)
        verdict=$(tail -n 1 err)
        factor=""
        [ -n "$previous" ] && factor=$(awk -v a="$ms" -v b="$previous" 'BEGIN { printf "  x%.2f", (b > 0 ? a / b : 0) }')
        printf '%-8s n=%-6s %8s ms %9s KiB%s  (%s)\n' "$shape" "$n" "$ms" "$kb" "$factor" "$verdict"
        previous=$ms
    done
done
