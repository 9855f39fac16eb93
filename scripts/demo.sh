#!/usr/bin/env bash
# The main job, from a clean clone on Debian 12 (as root, so that setup.sh can
# install what is missing): builds the 32-bit Windows build, installs
# TAVELIN.dll with the default CommTemp.txt and Macro.txt into a folder of a
# private Wine prefix and registers it there, then lets the IDE stand-in
# (idestandin.exe) load the add-in as Developer Studio does and run the file
# header and function comments on a sample source file; then the declaration
# gains a parameter and Update Comment writes the function comment again,
# asking only for the new parameter's description. The prompts are
# answered from idestandin/sample/answers.txt: the stand-in types each answer
# into the real "Fill Information" dialog on a private X display (Xvfb).
# Nothing to type, no display needed. Prints the document before and after.
#
# TAVELIN_DEMO_BUILD=DIR builds into DIR instead of the mingw32 preset's
# folder; TAVELIN_JOBS (default: the number of cores, at most 8) caps the
# parallel compilers. Only what the demo runs is built: TAVELIN.dll with its
# two files and idestandin.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# As root it installs what is missing; otherwise it names what is missing
# and stops here.
echo "=== Prerequisites (scripts/setup.sh)"
bash scripts/setup.sh
jobs=${TAVELIN_JOBS:-$(nproc)}
[ -z "${TAVELIN_JOBS:-}" ] && [ "$jobs" -gt 8 ] && jobs=8

echo "=== Building TAVELIN.dll and idestandin.exe, 32-bit Windows, $jobs at once"
build=${TAVELIN_DEMO_BUILD:-$root/build/mingw32}
if [ -n "${TAVELIN_DEMO_BUILD:-}" ]; then
    configure=(cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake"
               -DCMAKE_BUILD_TYPE=Release)
else
    configure=(cmake --preset mingw32)
fi
log=$(mktemp /tmp/tavelin-demo-build.XXXXXX.log)
if ! { "${configure[@]}" && cmake --build "$build" -j "$jobs" --target TAVELIN idestandin; } >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "demo.sh: the build failed; the whole log is $log" >&2
    exit 1
fi
rm -f "$log"
for f in server/TAVELIN.dll server/CommTemp.txt server/Macro.txt idestandin/idestandin.exe; do
    [ -f "$build/$f" ] || { echo "demo.sh: the build made no $build/$f" >&2; exit 1; }
done

echo "=== A private Wine prefix"
work=$(mktemp -d /tmp/tavelin-demo.XXXXXX)
trap 'rm -rf "$work"' EXIT
base=$(scripts/wine-prefix.sh)
cp -a "$base" "$work/prefix"
export TAVELIN_KEEP_PREFIX=$work/prefix   # every wine-run.sh below uses it, each with its own Xvfb

echo "=== Installing: TAVELIN.dll, CommTemp.txt and Macro.txt into C:\\Tavelin, then regsvr32"
install=$work/prefix/drive_c/Tavelin
mkdir -p "$install"
cp "$build/server/TAVELIN.dll" "$build/server/CommTemp.txt" "$build/server/Macro.txt" "$install/"
status=0
scripts/wine-run.sh regsvr32 /s 'C:\Tavelin\TAVELIN.dll' || status=$?
if [ "$status" -ne 0 ]; then
    echo "demo.sh: regsvr32 failed with exit code $status" >&2
    exit 1
fi
echo "regsvr32 /s C:\\Tavelin\\TAVELIN.dll: exit code 0"
TAVELIN_USE_DISPLAY=none scripts/wine-run.sh reg query 'HKCR\Tavelin.DSAddIn.1\CLSID' 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ */ProgID Tavelin.DSAddIn.1 -> CLSID /p'

echo "=== The IDE stand-in: connect, file header comment, function comment, a parameter added, Update Comment, disconnect"
declaration='int Parse(const char* pszText, int nLength, bool bStrict = false);'
status=0
scripts/wine-run.sh "$build/idestandin/idestandin.exe" \
    --dll 'C:\Tavelin\TAVELIN.dll' --first-time \
    --document "$root/idestandin/sample/Parser.cpp" \
    --full-name 'C:\Work\Translator\Source\Parser.cpp' \
    --project Translator \
    --answers "$root/idestandin/sample/answers.txt" \
    --select-none --run FileComment \
    --select "$declaration" --run AnnotronFunctionComment \
    --select 'bool bStrict = false);' --type-over 'bool bStrict = false, int nDepth = 0);' \
    --print 'the function has gained a parameter' \
    --select-from '//////////' --select-to 'int nDepth = 0);' --run AnnotronUpdateComment || status=$?
if [ "$status" -ne 0 ]; then
    echo "demo.sh: the stand-in reported a problem (exit code $status)" >&2
    exit "$status"
fi
