#!/usr/bin/env bash
# The hooks of .pre-commit-hooks.yaml run by Debian's pre-commit, as a team
# uses them: `pre-commit try-repo` against this checkout, from the pre-commit
# hook of a new git repository, with the built tavelin on PATH. A commit
# whose header holds a stale comment fails, naming it; one whose comments are
# true passes; tavelin-update makes the comment true and fails until the
# file is staged again.
# Usage: precommit_hooks.sh TAVELIN SOURCE_DIR
set -euo pipefail
tavelin=$1 source=$2
for tool in git pre-commit; do
    command -v $tool >/dev/null || { echo "no $tool here: install it (sudo bash scripts/setup.sh)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/repo" "$work/config" "$work/home"
ln -s "$tavelin" "$work/bin/tavelin"
cp "$source/defaults/CommTemp.txt" "$source/defaults/Macro.txt" "$work/config/"
export PATH=$work/bin:$PATH HOME=$work/home PRE_COMMIT_HOME=$work/cache TAVELIN_DIR=$work/config
export GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_DATE='2027-01-03T12:00:00' GIT_COMMITTER_DATE='2027-01-03T12:00:00'
fail() { echo "FAILED: $*"; exit 1; }

cd "$work/repo"
git init -q
git config user.email tester@example.com
git config user.name Tester
# The commit runs the hook, as `pre-commit install` would make it run a
# released one; try-repo takes this checkout as it stands.
hook=tavelin-check
# Git gives a hook the commit's index; try-repo reads the checkout with its own.
cat >.git/hooks/pre-commit <<HOOK
#!/bin/sh
unset GIT_INDEX_FILE
exec pre-commit try-repo "$source" "\$HOOK_ID"
HOOK
chmod +x .git/hooks/pre-commit
commit() { HOOK_ID=$hook git commit -q -m "$1" >"$work/out" 2>&1; }

printf 'int Parse(const char* pszText, int nLength);\n' >parser.h
printf 'int main(void) { return 0; }\n' >main.c
tavelin function -i --declaration 1 --no-input --answer "What the function does=Parses." \
    --answer "char* pszText_ARGUMENT=the text" --answer "nLength_ARGUMENT=its length" parser.h 2>/dev/null
git add parser.h main.c
commit "fresh comments" || fail "a commit with fresh comments failed:"$'\n'"$(cat "$work/out")"

sed -i 's/int nLength/int nLength, bool bStrict/' parser.h
git add parser.h
! commit "a stale comment" || fail "a commit with a stale comment passed"
grep -qF "parser.h:1: function comment of 'Parse': 'bStrict' has no line" "$work/out" ||
    fail "the failed commit does not name the stale comment:"$'\n'"$(cat "$work/out")"

# tavelin-update writes the comment again and fails: the file changed.
hook=tavelin-update
! commit "updated" || fail "tavelin-update passed though it changed parser.h"
grep -q 'bStrict  :' parser.h || fail "tavelin-update did not write the comment again:"$'\n'"$(cat parser.h)"
git add parser.h
commit "updated" || fail "the commit after tavelin-update failed:"$'\n'"$(cat "$work/out")"
hook=tavelin-check
pre-commit try-repo "$source" tavelin-check --all-files >"$work/out" 2>&1 ||
    fail "tavelin-check fails after the update:"$'\n'"$(cat "$work/out")"

# A description that an update would drop is not dropped by the hook: it fails, and the file stays.
sed -i 's/int nLength/size_t cchText/' parser.h
cp parser.h "$work/before"
git add parser.h
hook=tavelin-update
! commit "renamed" || fail "tavelin-update passed though it left a stale comment"
grep -qF -- "--drop-removed drops it" "$work/out" || fail "the hook does not say why:"$'\n'"$(cat "$work/out")"
cmp -s parser.h "$work/before" || fail "tavelin-update dropped a description"
echo "pre-commit: tavelin-check and tavelin-update work as hooks"
