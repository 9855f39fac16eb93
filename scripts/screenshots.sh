#!/usr/bin/env bash
# Takes the pictures in docs/ (on demand; the tests never run it): the options
# sheet with a few macros and one selected, the "Fill Information" dialog, the
# template menu open, and the two toolbar bitmaps enlarged. The add-in runs
# under Wine on an X display of this script's own (Xvfb), connected to the IDE
# stand-in with the default CommTemp.txt and Macro.txt; the program
# screenshot_scenes.exe shows each window and waits while ImageMagick's
# `import` takes the screen, cut to the window.
#
# TAVELIN_BUILD_DIR=DIR builds into DIR instead of the mingw32 preset's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
docs=$root/docs
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

build=${TAVELIN_BUILD_DIR:-$root/build/mingw32}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake" \
          -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$jobs" --target TAVELIN screenshot_scenes >/dev/null
program=$build/tests/options/screenshot_scenes.exe

work=$(mktemp -d /tmp/tavelin-shots.XXXXXX)
xvfb_pid=
scenes_pid=
cleanup() {
    [ -n "$scenes_pid" ] && kill "$scenes_pid" 2>/dev/null && wait "$scenes_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# No time stamps in the files: pictures that look the same stay the same bytes.
png_options=(-strip -define png:exclude-chunk=date,time)

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

mkdir -p "$work/addin" "$work/handshake" "$docs"
cp defaults/CommTemp.txt defaults/Macro.txt "$work/addin/"

# A prefix of this run's own (the base has Wine's fonts where dialogs find them).
prefix=$work/prefix
cp -a "$(scripts/wine-prefix.sh)" "$prefix"
export TAVELIN_KEEP_PREFIX=$prefix

# One display for the whole run, so that every picture comes from the same screen.
fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display <"$fifo" || { echo "screenshots.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display" TAVELIN_USE_DISPLAY=1

scripts/wine-run.sh "$program" "$(windows_path "$work/addin")" "$(windows_path "$work/handshake")" \
    >"$work/scenes.log" 2>&1 &
scenes_pid=$!

shoot() {
    local scene=$1 picture=$2 ready=$work/handshake/$1.ready
    for _ in $(seq 1 600); do
        [ -f "$ready" ] && break
        if ! kill -0 "$scenes_pid" 2>/dev/null; then
            cat "$work/scenes.log" >&2
            echo "screenshots.sh: the scenes ended before $scene" >&2
            exit 1
        fi
        sleep 0.1
    done
    [ -f "$ready" ] || { echo "screenshots.sh: no $scene scene came" >&2; exit 1; }
    local left top right bottom
    read -r left top right bottom <"$ready"
    import -display "$DISPLAY" -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
        "${png_options[@]}" "$docs/$picture"
    touch "$work/handshake/$scene.go"
    echo "docs/$picture"
}

shoot options options-sheet.png
shoot prompt fill-information.png
shoot menu template-menu.png

status=0
wait "$scenes_pid" || status=$?
scenes_pid=
if [ "$status" -ne 0 ]; then
    cat "$work/scenes.log" >&2
    echo "screenshots.sh: screenshot_scenes.exe failed ($status)" >&2
    exit 1
fi

# The toolbar bitmaps, eight times their size, every pixel a square.
for bitmap in toolbar_medium toolbar_large; do
    convert "resources/$bitmap.bmp" -filter point -resize 800% "${png_options[@]}" "$docs/${bitmap/_/-}.png"
    echo "docs/${bitmap/_/-}.png"
done
