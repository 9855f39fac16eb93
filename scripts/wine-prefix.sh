#!/usr/bin/env bash
# Makes the base Wine prefix that every Windows test run copies: 32-bit,
# no window manager delays, no debugger on a crash, Wine's own fonts (Tahoma,
# MS Sans Serif, Marlett) where dialogs look for them. Idempotent; safe to call
# from parallel test runs (the first one builds it, the others wait).
set -euo pipefail

base=${TAVELIN_WINE_BASE:-/tmp/tavelin-wine-base-$(id -u)}
mkdir -p "$(dirname "$base")"
exec 9>"$base.lock"
flock 9
stamp="$base/.tavelin-ready-2"
[ -f "$stamp" ] && { echo "$base"; exit 0; }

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
# This Wine finds its fonts only in C:\windows\Fonts; without them dialogs fall
# back to a wider face and clip their labels.
cp /usr/share/wine/fonts/*.ttf "$base/drive_c/windows/Fonts/"
wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
wineserver -w
rm -f "$reg"
touch "$stamp"
echo "$base"
