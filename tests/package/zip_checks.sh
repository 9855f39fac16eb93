#!/usr/bin/env bash
# The Windows zip as a user gets it: built by CPack, unpacked, and installed
# and removed with its install.cmd and uninstall.cmd under Wine.
# Usage: zip_checks.sh CHECK BUILD_DIR SOURCE_DIR VERSION
#   build     makes the zip and unpacks it (the fixture of the others)
#   contents  its files
#   cycle     install.cmd, the IDE stand-in connects the installed add-in and
#             writes a comment, tavelin.exe runs from the installed folder on
#             the add-in's files (a copy elsewhere on those of %APPDATA%),
#             uninstall.cmd leaves no registry key and no file of its own
#   failures  install.cmd and uninstall.cmd report what went wrong, with exit status 1
set -uo pipefail
. "$(dirname "$0")/checks.sh"

unpacked=$work/unpacked/Tavelin-$version-win32
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$source/scripts/wine-run.sh

windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# In a prefix of this check's own, kept from one step to the next so that each
# sees the registry that the one before left.
prefix=$work/prefix-$check
drive_c=$prefix/drive_c
# wine_cmd OUT PROGRAM ARGS...: runs it without a display; OUT gets standard
# output and error (without CRs), the status is the program's.
wine_cmd() {
    local out=$1
    shift
    TAVELIN_KEEP_PREFIX=$prefix TAVELIN_USE_DISPLAY=none "$wine_run" "$@" >"$out" 2>&1
    local status=$?
    sed -i 's/\r$//' "$out"
    return $status
}
export_registry() {
    TAVELIN_KEEP_PREFIX=$prefix TAVELIN_USE_DISPLAY=none "$wine_run" regedit /E "$(windows_path "$1")" >/dev/null 2>&1 ||
        fail "regedit /E $1"
}

case $check in
build)
    rm -rf "$work"
    mkdir -p "$work/packages" "$work/unpacked"
    if ! (cd "$build" && cpack -G ZIP -B "$work/packages") >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log" >&2
        fail "cpack -G ZIP"
        finish
    fi
    zip=$work/packages/Tavelin-$version-win32.zip
    [ -f "$zip" ] || { fail "cpack made no $(basename "$zip")"; finish; }
    (cd "$work/unpacked" && cmake -E tar xf "$zip") || fail "unpacking $zip"
    ;;

contents)
    expect_same "files of the zip" \
        "Tavelin-$version-win32/
Tavelin-$version-win32/CommTemp.txt
Tavelin-$version-win32/Macro.txt
Tavelin-$version-win32/README.txt
Tavelin-$version-win32/TAVELIN.dll
Tavelin-$version-win32/install.cmd
Tavelin-$version-win32/tavelin.exe
Tavelin-$version-win32/uninstall.cmd" \
        "$(cd "$work/unpacked" && find . -mindepth 1 | sed 's|^\./||; s|^Tavelin-[^/]*$|&/|' | LC_ALL=C sort)"
    for name in CommTemp.txt Macro.txt; do
        cmp -s "$source/defaults/$name" "$unpacked/$name" || fail "$name is the default $name byte for byte"
    done
    for name in README.txt install.cmd uninstall.cmd; do
        # cmd.exe misreads labels in a script with bare LF line ends.
        [ "$(grep -c $'\r$' "$unpacked/$name")" -eq "$(wc -l <"$unpacked/$name")" ] ||
            fail "$name has CR LF line ends"
        grep -q "@[A-Z_]*@" "$unpacked/$name" && fail "$name has no placeholder left: $(grep -o "@[A-Z_]*@" "$unpacked/$name")"
    done
    for name in TAVELIN.dll tavelin.exe; do
        file -b "$unpacked/$name" | grep -q 'Intel 80386' || fail "$name is 32-bit: $(file -b "$unpacked/$name")"
    done
    i686-w64-mingw32-objdump -h "$unpacked/TAVELIN.dll" | grep -q debug_info && fail "TAVELIN.dll is stripped"
    ;;

cycle)
    rm -rf "$prefix"
    dir=$work/cycle
    rm -rf "$dir" && mkdir -p "$dir"
    installed="C:\\Program Files\\Tavelin"
    installed_unix="$drive_c/Program Files/Tavelin"
    export_registry "$dir/before.reg"

    wine_cmd "$dir/install.out" cmd /c "$(windows_path "$unpacked")\\install.cmd" ||
        fail "install.cmd: exit status $?"
    expect_in "install.cmd output" "Registered \"$installed\\TAVELIN.dll\"." "$(cat "$dir/install.out")"
    expect_in "install.cmd lets users edit the templates" "every user may edit CommTemp.txt
  every user may edit Macro.txt" "$(cat "$dir/install.out")"
    expect_same "installed files" "CommTemp.txt
Macro.txt
README.txt
TAVELIN.dll
tavelin.exe
uninstall.cmd" "$(ls "$installed_unix" | LC_ALL=C sort)"

    # The add-in reads the installed folder's files: a macro of the user's own shows.
    sed -i 's/Your Name/Installed User/' "$installed_unix/Macro.txt"
    TAVELIN_KEEP_PREFIX=$prefix "$wine_run" "$build/idestandin/idestandin.exe" \
        --dll "$installed\\TAVELIN.dll" --first-time \
        --document "$source/idestandin/sample/Parser.cpp" \
        --full-name 'C:\Work\Translator\Source\Parser.cpp' --project Translator \
        --answers "$source/idestandin/sample/answers.txt" \
        --select-none --run FileComment >"$dir/standin.out" 2>&1 || fail "idestandin.exe: exit status $?"
    sed -i 's/\r$//' "$dir/standin.out"
    standin=$(cat "$dir/standin.out")
    expect_in "the stand-in connects the installed add-in" \
        "Connected for the first time, FileName $installed\\TAVELIN.dll: OnConnection answered true" "$standin"
    expect_in "the add-in's folder" "CFilePath: $installed" "$standin"
    expect_in "the comment of the installed add-in" \
        "** Purpose : Reads tokens from the input and builds the syntax tree.        **" "$standin"
    expect_in "the installed Macro.txt" "/* Author: Installed User <your.name@example.com>" "$standin"
    expect_in "the stand-in disconnects" "Disconnected; IDE objects still alive: 0" "$standin"
    wine_cmd "$dir/progid.out" reg query 'HKCR\Tavelin.DSAddIn.1\CLSID'
    clsid=$(grep -o '{[0-9A-F-]*}' "$dir/progid.out")
    wine_cmd "$dir/server.out" reg query "HKCR\\CLSID\\$clsid\\InprocServer32" ||
        fail "reg query of the add-in's InprocServer32"
    expect_in "the registered server is the installed DLL" "$installed\\TAVELIN.dll" "$(cat "$dir/server.out")"

    wine_cmd "$dir/version.out" "$installed\\tavelin.exe" --version || fail "installed tavelin.exe --version"
    expect_same "installed tavelin.exe --version" "tavelin $version" "$(cat "$dir/version.out")"
    # Installed beside the add-in, it reads the add-in's files: the same edit
    # shows in its comment, and init keeps them.
    printf 'int Parse(void);\n' >"$dir/declaration.txt"
    wine_cmd "$dir/comment.out" "$installed\\tavelin.exe" file --no-input --answer "Purpose of this file=Reads" \
        --selection-file "$(windows_path "$dir/declaration.txt")" || fail "installed tavelin.exe file: exit status $?"
    expect_in "a comment of installed tavelin.exe" "** Purpose : Reads" "$(cat "$dir/comment.out")"
    expect_in "installed tavelin.exe reads the add-in's Macro.txt" "/* Author: Installed User <your.name@example.com>" \
        "$(cat "$dir/comment.out")"
    wine_cmd "$dir/init.out" "$installed\\tavelin.exe" init || fail "installed tavelin.exe init: exit status $?"
    expect_same "installed tavelin.exe init keeps the add-in's files" \
        "Kept $installed\\CommTemp.txt, which is there already.
Kept $installed\\Macro.txt, which is there already.
tavelin reads both from $installed; edit them to make the comments your own." "$(cat "$dir/init.out")"
    appdata=$(ls -d "$drive_c"/users/*/AppData/Roaming 2>/dev/null | head -n 1)
    [ -e "$appdata/Tavelin" ] && fail "installed tavelin.exe init writes nothing into %APPDATA%\\Tavelin"
    # A copy without the add-in beside it: init writes the defaults into
    # %APPDATA%\Tavelin, and its comments come from there.
    mkdir -p "$drive_c/Tools"
    cp "$installed_unix/tavelin.exe" "$drive_c/Tools/"
    wine_cmd "$dir/init-copy.out" 'C:\Tools\tavelin.exe' init || fail "a copied tavelin.exe init: exit status $?"
    for name in CommTemp.txt Macro.txt; do
        cmp -s "$source/defaults/$name" "$appdata/Tavelin/$name" ||
            fail "a copied tavelin.exe init writes $name into %APPDATA%\\Tavelin"
    done
    expect_in "tavelin.exe init says where" "Tavelin\\CommTemp.txt, the default templates." "$(cat "$dir/init-copy.out")"
    wine_cmd "$dir/comment-copy.out" 'C:\Tools\tavelin.exe' file --no-input --answer "Purpose of this file=Reads" \
        --selection-file "$(windows_path "$dir/declaration.txt")" || fail "a copied tavelin.exe file: exit status $?"
    expect_in "a copied tavelin.exe reads %APPDATA%\\Tavelin" "/* Author: Your Name <your.name@example.com>" \
        "$(cat "$dir/comment-copy.out")"
    rm -rf "$drive_c/Tools"

    export_registry "$dir/installed.reg"
    wine_cmd "$dir/uninstall.out" cmd /c "$installed\\uninstall.cmd" || fail "uninstall.cmd: exit status $?"
    expect_in "uninstall.cmd output" "Tavelin is removed." "$(cat "$dir/uninstall.out")"
    expect_in "uninstall.cmd says what it keeps" \
        "kept your templates, CommTemp.txt and Macro.txt, in \"$installed\"" "$(cat "$dir/uninstall.out")"
    expect_same "what uninstall.cmd leaves: the user's two text files" "CommTemp.txt
Macro.txt" "$(ls "$installed_unix" | LC_ALL=C sort)"
    expect_same "uninstall.cmd leaves no script in this user's folders (%TEMP% among them)" "" \
        "$(find "$drive_c/users" -iname '*.cmd')"
    export_registry "$dir/removed.reg"
    python3 "$here/registry_leftovers.py" "$dir/before.reg" "$dir/installed.reg" "$dir/removed.reg" ||
        fail "uninstall.cmd leaves no registry key of the add-in"
    rm -rf "$prefix"
    ;;

failures)
    rm -rf "$prefix"
    dir=$work/failures
    rm -rf "$dir" && mkdir -p "$dir"
    # A copy of the unpacked zip, spoilt in one way.
    spoilt() {
        rm -rf "$dir/zip" && cp -r "$unpacked" "$dir/zip"
    }
    # expect_failure WHAT MESSAGE PROGRAM ARGS...: status 1 and MESSAGE on the output.
    expect_failure() {
        local what=$1 message=$2 status
        shift 2
        wine_cmd "$dir/out" "$@"
        status=$?
        expect_same "$what: exit status" 1 "$status"
        expect_in "$what: message" "$message" "$(cat "$dir/out")"
    }
    zip_dir=$(windows_path "$dir/zip")

    spoilt
    rm "$dir/zip/tavelin.exe"
    expect_failure "a zip unpacked in part" "install.cmd: tavelin.exe is missing beside install.cmd" \
        cmd /c "$zip_dir\\install.cmd" 'C:\Tavelin'
    [ -e "$drive_c/Tavelin" ] && fail "a zip unpacked in part installs nothing"

    spoilt
    mkdir -p "$drive_c"
    echo "a file, not a folder" >"$drive_c/Blocked"
    expect_failure "a folder that cannot be made" 'install.cmd: cannot make the folder "C:\Blocked\Tavelin"' \
        cmd /c "$zip_dir\\install.cmd" 'C:\Blocked\Tavelin'

    spoilt
    head -c 4096 /dev/urandom >"$dir/zip/TAVELIN.dll"
    expect_failure "a DLL that does not register" \
        'install.cmd: regsvr32 could not register "C:\Spoilt\TAVELIN.dll" (exit code' \
        cmd /c "$zip_dir\\install.cmd" 'C:\Spoilt'
    wine_cmd "$dir/query" reg query 'HKCR\Tavelin.DSAddIn.1' && fail "a DLL that does not register leaves no ProgID"

    # A drive that is not there is no matter of rights.
    spoilt
    expect_failure "a folder on a missing drive" \
        'install.cmd: there is no drive Q: for the folder "Q:\Tavelin"; give a folder on a drive that is there.' \
        cmd /c "$zip_dir\\install.cmd" 'Q:\Tavelin'
    grep -q administrator "$dir/out" && fail "a missing drive is not a matter of running as an administrator"

    expect_failure "uninstall.cmd where nothing is installed" \
        'uninstall.cmd: there is no TAVELIN.dll in "C:\Nowhere"; nothing was removed.' \
        cmd /c "$(windows_path "$unpacked")\\uninstall.cmd" 'C:\Nowhere'
    rm -rf "$prefix"
    ;;

*)
    echo "zip_checks.sh: unknown check '$check'" >&2
    exit 2
    ;;
esac
finish
