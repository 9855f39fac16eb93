#!/usr/bin/env bash
# Builds the VS Code extension in a folder of its own, packages it with vsce
# and tests its logic against a tavelin program, with node's test runner:
#   test.sh FOLDER TAVELIN
# npm ci installs what package-lock.json names into FOLDER/node_modules.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
program=$2
mkdir -p "$folder"
cd "$folder"
rm -rf src out ./*.vsix
cp -r "$here/src" "$here/package.json" "$here/package-lock.json" "$here/tsconfig.json" \
    "$here/.vscodeignore" "$here/README.md" .
npm ci --no-audit --no-fund --loglevel=error
npx --no-install vsce package --skip-license --allow-missing-repository -o tavelin.vsix
TAVELIN_PROGRAM=$program TAVELIN_TESTDATA=$here/../testdata TAVELIN_VSIX=$folder/tavelin.vsix \
    node --test out/test/
