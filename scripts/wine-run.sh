#!/usr/bin/env bash
# Runs one Windows program under 32-bit Wine in a private copy of the base
# prefix, with an X display of its own (so that parallel GUI tests never
# share a keyboard focus), and removes both afterwards, also when the run is
# stopped (a CTest timeout sends SIGTERM or SIGKILL to this script).
# Usage: wine-run.sh program.exe [args...]
# TAVELIN_KEEP_PREFIX=DIR runs in DIR instead (made from the base when missing)
# and keeps it, for runs that must see each other's registry.
# TAVELIN_USE_DISPLAY=1 uses the caller's DISPLAY instead of a private Xvfb.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
base=$("$here/wine-prefix.sh") || { echo "wine-run.sh: cannot make the Wine prefix" >&2; exit 1; }

if [ -n "${TAVELIN_KEEP_PREFIX:-}" ]; then
    prefix=$TAVELIN_KEEP_PREFIX
    [ -d "$prefix" ] || cp -a "$base" "$prefix"
    keep=1
else
    prefix=$(mktemp -d /tmp/tavelin-wine.XXXXXX)
    cp -a "$base/." "$prefix/"
    keep=0
fi
export WINEARCH=win32 WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=
wine_pid=
cleanup() {
    [ -n "$wine_pid" ] && kill "$wine_pid" 2>/dev/null
    wineserver -k >/dev/null 2>&1
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    [ "$keep" = 1 ] || rm -rf "$prefix"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

if [ -z "${TAVELIN_USE_DISPLAY:-}" ]; then
    fifo=$(mktemp -u /tmp/tavelin-xvfb.XXXXXX)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 20 display <"$fifo" || display=
    rm -f "$fifo"
    if [ -z "$display" ]; then
        echo "wine-run.sh: Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=":$display"
fi

# In the background, so that a TERM is handled at once and not after wine ends.
wine "$@" &
wine_pid=$!
wait "$wine_pid"
rc=$?
wine_pid=
exit $rc
