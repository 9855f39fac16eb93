#!/usr/bin/env bash
# Runs the Vader suite in an editor against a tavelin program:
#   run.sh EDITOR TAVELIN     EDITOR is vim or nvim (a path to either)
# Vim is run on a pseudo-terminal of its own (script(1)), as it asks at its
# prompts only on a terminal; Neovim runs headless. Neither reads the user's
# own files: HOME is a folder of the run's own.
set -euo pipefail
editor=$1
export TAVELIN_PROGRAM=$2
here=$(cd "$(dirname "$0")" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
cd "$here/.."

if [[ $(basename "$editor") == nvim* ]]; then
    exec "$editor" --headless -u test/vimrc -i NONE '+Vader! test/*.vader' </dev/null
fi
log=$home/vader.log
status=0
TERM=xterm script -qec "$(printf '%q ' "$editor" -Nu test/vimrc -i NONE '+Vader! test/*.vader')" /dev/null \
    </dev/null >"$log" 2>&1 || status=$?
# What Vader printed, without the terminal's control sequences.
sed -e 's/\x1b\[[0-9;?>=]*[a-zA-Z]//g' -e 's/\x1b[=>]//g' -e 's/\r$//' "$log" | grep -a -v '^\s*$' |
    sed -n '/^Starting Vader/,$p'
exit "$status"
