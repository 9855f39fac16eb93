# What the package checks share, sourced by deb_checks.sh and zip_checks.sh:
# their arguments CHECK BUILD_DIR SOURCE_DIR VERSION, and the reporting: each
# check notes its failures and ends with finish, whose status tells.
check=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
version=$4
work=$build/package-check

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
# expect_same WHAT EXPECTED ACTUAL
expect_same() {
    if [ "$2" != "$3" ]; then
        fail "$1"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /' >&2
    fi
}
# expect_in WHAT NEEDLE HAYSTACK
expect_in() {
    [[ $3 == *"$2"* ]] || { fail "$1: no '$2' in"; printf '%s\n' "$3" | sed 's/^/    /' >&2; }
}
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$check: $failures check(s) failed" >&2
        exit 1
    fi
    echo "$check: passed"
    exit 0
}
