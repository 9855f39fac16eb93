# Sourced by the measurement scripts: reads their options and builds the
# tavelin programs they measure.
#
#   measure_options SCRIPT ARG...
#
# sets before (--before REV) and show (--show N); -h prints the comment at the
# top of SCRIPT.
#
#   measure_builds ROOT [REV]
#
# builds tavelin of this tree into ROOT/after and, with REV, of that revision
# into ROOT/before-REV (from its files as git has them), and sets programs to
# their paths, REV's first. jobs caps the build's parallelism.

measure_builds() {
    local root=$1 before=${2:-}
    build() {  # build SOURCE_DIR BUILD_DIR: the tavelin program
        cmake --preset linux -S "$1" -B "$2" >/dev/null
        cmake --build "$2" --target tavelin -j "$jobs" >/dev/null
    }
    programs=()
    if [ -n "$before" ]; then
        local rev
        rev=$(git rev-parse --short "$before")
        rm -rf "$root/before-src"
        mkdir -p "$root/before-src"
        git archive "$rev" | tar -x -C "$root/before-src"
        echo "=== Building tavelin of $rev"
        build "$root/before-src" "$root/before-$rev"
        programs+=("$root/before-$rev/cli/tavelin")
    fi
    echo "=== Building tavelin of this tree"
    build "$PWD" "$root/after"
    programs+=("$root/after/cli/tavelin")
}

measure_options() {
    local script=$1
    shift
    before=""
    show=0
    while [ $# -gt 0 ]; do
        case "$1" in
            --before) before=$2; shift 2 ;;
            --show) show=$2; shift 2 ;;
            -h|--help) sed -n '2,/^set -euo/p' "$script" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
            *) echo "$(basename "$script"): unknown option $1" >&2; exit 2 ;;
        esac
    done
}
