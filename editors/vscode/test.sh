#!/usr/bin/env bash
# Builds the VS Code extension in a folder of its own, packages it with vsce
# as the README says and tests it against a tavelin program, with node's
# test runner:
#   test.sh FOLDER TAVELIN
# FOLDER gets a copy of the whole extension folder, as a clone has it, so
# that the .vsix tested is the one that the README's command makes; npm ci
# installs what package-lock.json names into FOLDER/node_modules.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
program=$2
mkdir -p "$folder"
cd "$folder"
find . -mindepth 1 -maxdepth 1 ! -name node_modules -exec rm -rf {} +
tar -C "$here" --exclude=./node_modules --exclude=./out --exclude='./*.vsix' -cf - . | tar -xf -
npm ci --no-audit --no-fund --loglevel=error
npx --no-install vsce package --skip-license --allow-missing-repository
vsix=$folder/tavelin-$(node -p 'require("./package.json").version').vsix
TAVELIN_PROGRAM=$program TAVELIN_TESTDATA=$here/../testdata TAVELIN_VSIX=$vsix node --test out/test/*.test.js
