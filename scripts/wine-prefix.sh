#!/usr/bin/env bash
# Makes the base Wine prefix that every Windows test run copies: 32-bit,
# no window manager delays, no debugger on a crash. Idempotent; safe to call
# from parallel test runs (the first one builds it, the others wait).
set -euo pipefail

base=${TAVELIN_WINE_BASE:-/tmp/tavelin-wine-base-$(id -u)}
mkdir -p "$(dirname "$base")"
exec 9>"$base.lock"
flock 9
[ -f "$base/.tavelin-ready" ] && { echo "$base"; exit 0; }

rm -rf "$base"
export WINEARCH=win32 WINEPREFIX="$base" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
wineserver -w
reg=$(mktemp --suffix=.reg)
cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Debugger"=""
"Auto"="0"
REG
wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
wineserver -w
rm -f "$reg"
touch "$base/.tavelin-ready"
echo "$base"
