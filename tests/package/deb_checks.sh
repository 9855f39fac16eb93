#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack, unpacked with dpkg-deb
# and run from there.
# Usage: deb_checks.sh CHECK BUILD_DIR SOURCE_DIR VERSION
#   build       makes the package and unpacks it (the fixture of the others)
#   contents    its control fields and its files
#   program     the installed program writes comments from the installed defaults
#   manpage     tavelin(1) renders, with both usage forms in SYNOPSIS, an entry for every
#               command and option of --help and no other, and an EXAMPLES section
#   completion  bash completion of commands, options, values and template names
#   lintian     lintian finds nothing to report
#   install     `cmake --install` into a prefix lays out the same files
set -uo pipefail
. "$(dirname "$0")/checks.sh"

root=$work/root
tavelin=$root/usr/bin/tavelin

scratch() {
    local dir
    dir=$(mktemp -d "$work/$check.XXXXXX")
    echo "$dir"
}

package() {
    ls "$work"/packages/tavelin_*.deb 2>/dev/null | head -n 1
}

case $check in
build)
    rm -rf "$work"
    mkdir -p "$work/packages"
    if ! (cd "$build" && cpack -G DEB -B "$work/packages") >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log" >&2
        fail "cpack -G DEB"
        finish
    fi
    deb=$(package)
    [ -n "$deb" ] || { fail "cpack made no tavelin_*.deb"; finish; }
    dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x $deb"
    ;;

contents)
    deb=$(package)
    expect_same "package name" tavelin "$(dpkg-deb -f "$deb" Package)"
    expect_same "package version (the project's)" "$version" "$(dpkg-deb -f "$deb" Version)"
    expect_same "architecture" "$(dpkg --print-architecture)" "$(dpkg-deb -f "$deb" Architecture)"
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6; do
        [[ $depends == *"$library"* ]] || fail "Depends names $library: '$depends'"
    done
    expect_same "file name" "tavelin_${version}_$(dpkg --print-architecture).deb" "$(basename "$deb")"
    expect_same "files of the package" \
        "./usr/bin/tavelin
./usr/share/bash-completion/completions/tavelin
./usr/share/doc/tavelin/changelog.gz
./usr/share/doc/tavelin/copyright
./usr/share/emacs/site-lisp/tavelin.el
./usr/share/man/man1/tavelin.1.gz
./usr/share/nvim/site/pack/tavelin/start/tavelin
./usr/share/tavelin/CommTemp.txt
./usr/share/tavelin/Macro.txt
./usr/share/vim/vimfiles/pack/tavelin/start/tavelin/autoload/tavelin.vim
./usr/share/vim/vimfiles/pack/tavelin/start/tavelin/doc/tags
./usr/share/vim/vimfiles/pack/tavelin/start/tavelin/doc/tavelin.txt
./usr/share/vim/vimfiles/pack/tavelin/start/tavelin/plugin/tavelin.vim" \
        "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"
    for name in CommTemp.txt Macro.txt; do
        cmp -s "$source/defaults/$name" "$root/usr/share/tavelin/$name" ||
            fail "usr/share/tavelin/$name is the default $name byte for byte"
    done
    expect_same "every file belongs to root" "root/root" \
        "$(dpkg-deb -c "$deb" | awk '{ print $2 }' | sort -u)"
    file -b "$tavelin" | grep -q 'stripped' && ! file -b "$tavelin" | grep -q 'not stripped' ||
        fail "usr/bin/tavelin is stripped: $(file -b "$tavelin")"
    ;;

program)
    expect_same "tavelin --version" "tavelin $version" "$("$tavelin" --version)"
    dir=$(scratch)
    printf 'int Parse(const char* pszText, int nLength);\n' >"$dir/declaration.txt"
    # The installed program and the one in the build tree give the same bytes
    # from the installed defaults.
    run() {
        env -u XDG_CONFIG_HOME HOME="$dir/home" TAVELIN_DIR="$root/usr/share/tavelin" "$@" \
            --document /src/Parser.cpp --project Translator --date 22/12/2026 --no-input --lenient \
            --answer "Purpose of this file=Reads tokens" --answer "What the function does=Parses" \
            <"$dir/declaration.txt"
    }
    for command in file function changelog; do
        installed=$(run "$tavelin" "$command") || fail "installed tavelin $command: exit status $?"
        built=$(run "$build/cli/tavelin" "$command")
        expect_same "installed tavelin $command gives what the built one gives" "$built" "$installed"
        [[ $installed == *'int Parse(const char* pszText, int nLength);'* ]] ||
            fail "tavelin $command keeps the selection after the comment"
    done
    [[ $(run "$tavelin" file) == *"** File    : Parser.cpp"*"** Purpose : Reads tokens"* ]] ||
        fail "the file comment of the installed defaults names the file and its purpose"

    # Without files of their own, a user gets the package's, and is told so.
    nobody=$dir/nobody
    listed=$(env -u XDG_CONFIG_HOME -u TAVELIN_DIR -u XDG_DATA_HOME HOME="$nobody" XDG_DATA_DIRS="$root/usr/share" \
        "$tavelin" list-templates 2>"$dir/note") || fail "tavelin list-templates without the user's files: status $?"
    expect_same "the package's templates without the user's own" \
        "$(TAVELIN_DIR="$root/usr/share/tavelin" "$tavelin" list-templates)" "$listed"
    expect_same "the note of the package's files" \
        "tavelin: using $root/usr/share/tavelin/CommTemp.txt and $root/usr/share/tavelin/Macro.txt: $nobody/.config/tavelin has neither file of your own ('tavelin init' puts copies there to edit)" \
        "$(cat "$dir/note")"

    # The first run of the README: init, then a comment from what it wrote.
    out=$(env -u XDG_CONFIG_HOME -u TAVELIN_DIR HOME="$dir/user" "$tavelin" init) || fail "tavelin init: exit status $?"
    [[ $out == *"Wrote $dir/user/.config/tavelin/CommTemp.txt, the default templates."* ]] ||
        fail "tavelin init says what it wrote and where: $out"
    for name in CommTemp.txt Macro.txt; do
        cmp -s "$root/usr/share/tavelin/$name" "$dir/user/.config/tavelin/$name" ||
            fail "tavelin init writes the installed $name"
    done
    expect_same "after tavelin init, a comment from ~/.config/tavelin" \
        "$(run "$tavelin" file)" \
        "$(env -u XDG_CONFIG_HOME -u TAVELIN_DIR HOME="$dir/user" "$tavelin" file --document /src/Parser.cpp \
            --project Translator --date 22/12/2026 --no-input --answer "Purpose of this file=Reads tokens" \
            <"$dir/declaration.txt")"
    ;;

manpage)
    page=$root/usr/share/man/man1/tavelin.1.gz
    gzip -t "$page" || fail "tavelin.1.gz is gzip"
    rendered=$(MANWIDTH=80 man -l "$page" 2>"$work/man.err") || fail "man -l tavelin.1.gz: $(cat "$work/man.err")"
    [[ $rendered == *"tavelin - "* ]] || fail "the page has a NAME line"
    [[ $rendered == *"tavelin $version"* ]] || fail "the page gives version $version"
    # Each command and each option of --help stands as an entry of its own
    # (help2man makes one of each line of --help that begins with it), not run
    # into another entry's text.
    tags=$(zcat "$page" | grep -A1 -x '\.TP' | grep -v -x -e '\.TP' -e '--' | sed 's/\\f[BIRP]//g; s/\\-/-/g')
    mapfile -t entries < <("$tavelin" --help |
        sed -n -E 's/^  (-[a-z], )?(--[a-z-]+|[a-z][a-z-]*)( [^ ]+)?(  .*)?$/\2/p')
    [ "${#entries[@]}" -gt 10 ] || fail "found the commands and options of --help: ${entries[*]}"
    for entry in "${entries[@]}"; do
        grep -q -E -e "^(-[a-z], )?$entry( |\$)" <<<"$tags" || fail "tavelin(1) has an entry '$entry'"
    done
    # No line of an entry's text becomes an entry of its own: every tag is an
    # option, or a command or record that --help lists (replace FIRST COUNT's
    # text went on as a tag "way for the text ...").
    words=$("$tavelin" --help | sed -n -E 's/^  ([a-z][a-z-]*)( .*)?$/\1/p')
    while read -r tag _; do
        [[ $tag == -* ]] || grep -q -x -F -e "$tag" <<<"$words" || fail "tavelin(1) has no entry '$tag' that --help lacks"
    done <<<"$tags"
    expect_in "replace FIRST COUNT with its text" "replace FIRST COUNT
 COUNT lines of the document from line FIRST make way for the" "$(tr -s ' ' <<<"$rendered")"
    section() {
        sed -n "/^$1\$/,/^[A-Z]/p" <<<"$rendered"
    }
    expect_in "SYNOPSIS: the first usage form" "tavelin [OPTION]... COMMAND" "$(section SYNOPSIS)"
    expect_in "SYNOPSIS: the second usage form" \
        "tavelin [OPTION]... [PLACE] COMMAND FILE" "$(section SYNOPSIS)"
    expect_in "SYNOPSIS: the third usage form" \
        "tavelin [OPTION]... --in-place [PLACE] COMMAND FILE..." "$(section SYNOPSIS)"
    expect_in "an EXAMPLES section" "tavelin init" "$(section EXAMPLES)"
    expect_in "EXAMPLES: the answer of the shipped template's prompt" \
        '--answer "Purpose of this file=Part of the parser" src/*.c' "$(section EXAMPLES)"
    ;;

completion)
    dir=$(scratch)
    mkdir -p "$dir/config" "$dir/bin"
    ln -s "$tavelin" "$dir/bin/tavelin"
    cp "$root/usr/share/tavelin/CommTemp.txt" "$root/usr/share/tavelin/Macro.txt" "$dir/config/"
    printf '[ANOTHER_TEMPL_Class Header]x[~ANOTHER_TEMPL_Class Header]\n[ANOTHER_TEMPL_it'"'"'s "odd"]x[~ANOTHER_TEMPL_it'"'"'s "odd"]\n[ANOTHER_TEMPL_Back\\slash]x[~ANOTHER_TEMPL_Back\\slash]\n[ANOTHER_TEMPL_Two\r\nlines]x[~ANOTHER_TEMPL_Two\r\nlines]\n' \
        >"$dir/odd.txt"
    touch "$dir/notes.txt" "$dir/nothing.c"
    # complete LINE: the candidates that Tab offers at the end of LINE, one a
    # line. The words of LINE are split at blanks (the quoting that readline
    # takes off is tried in the terminal below).
    complete_line() {
        (
            cd "$dir" || exit 1
            PATH=$dir/bin:$PATH TAVELIN_DIR=$dir/config bash --norc --noprofile -c '
                source /usr/share/bash-completion/bash_completion
                source "$1"
                read -r -a COMP_WORDS <<<"$2"
                [[ $2 == *" " ]] && COMP_WORDS+=("")
                COMP_LINE=$2 COMP_POINT=${#2} COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
                _tavelin tavelin "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
                printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$root/usr/share/bash-completion/completions/tavelin" "$1"
        )
    }
    while IFS='|' read -r line expected; do
        [ -n "$line" ] || continue
        expect_same "completion of '$line'" "$(printf '%b' "$expected")" "$(complete_line "$line")"
    done <<'CASES'
tavelin |changelog\ncheck\nfile\nfunction\ninit\nlist-macros\nlist-templates\ntemplate\nupdate
tavelin f|file\nfunction
tavelin --strict li|list-macros\nlist-templates
tavelin --no-|--no-input
tavelin file --an|--answer\n--answers
tavelin --eol |crlf\nkeep\nlf
tavelin --eol=c|crlf
tavelin --templates no|notes.txt\nnothing.c
tavelin --date |
tavelin --date 01/01/2000 |changelog\ncheck\nfile\nfunction\ninit\nlist-macros\nlist-templates\ntemplate\nupdate
tavelin update |bin\nchangelog\nconfig\nfile\nfunction\nnotes.txt\nnothing.c\nodd.txt\ntemplate
tavelin update f|file\nfunction
tavelin update template T|TODO
tavelin update file no|notes.txt\nnothing.c
tavelin update template TODO no|notes.txt\nnothing.c
tavelin update --dr|--drop-removed\n--dry-run
tavelin check |bin\nconfig\nnotes.txt\nnothing.c\nodd.txt
tavelin check --format |gnu\njson
tavelin check --document-root |bin\nconfig
tavelin template |Class Header\nFIXME\nLicence\nSection\nTODO
tavelin template C|Class Header
tavelin template FIXME |bin\nconfig\nnotes.txt\nnothing.c\nodd.txt
tavelin file |bin\nconfig\nnotes.txt\nnothing.c\nodd.txt
tavelin -i --at 3 function no|notes.txt\nnothing.c
tavelin list-templates |
tavelin --templates odd.txt template |Back\\slash\nClass Header\nit's "odd"
tavelin --templates=odd.txt --project x template it|it's "odd"
tavelin --templates 'odd.txt' template B|Back\\slash
tavelin --templates nothing.c template |
CASES

    # What readline puts on the line: a name with blanks or quotes, quoted.
    socket=tavelin-completion-$$
    tm() { tmux -L "$socket" "$@"; }
    typed() {
        tm send-keys -t check C-u "$1" Tab
        sleep 0.5
        tm capture-pane -p -t check | grep -F '$ tavelin' | tail -n 1 | sed 's/ *$//'
    }
    tm new-session -d -s check -x 200 -y 10 -c "$dir" \
        "env PATH=$dir/bin:$PATH TAVELIN_DIR=$dir/config PS1='$ ' bash --norc --noprofile -i"
    tm send-keys -t check "source /usr/share/bash-completion/bash_completion; source '$root/usr/share/bash-completion/completions/tavelin'; clear" Enter
    sleep 1
    expect_same "Tab after 'template Cl'" '$ tavelin template Class\ Header' "$(typed 'tavelin template Cl')"
    expect_same "Tab after 'template Class\\ H'" '$ tavelin template Class\ Header' \
        "$(typed 'tavelin template Class\ H')"
    expect_same "Tab after 'template \"Cl'" '$ tavelin template "Class Header"' "$(typed 'tavelin template "Cl')"
    expect_same "Tab after 'template it'" '$ tavelin --templates odd.txt template it\'"'"'s\ \"odd\"' \
        "$(typed 'tavelin --templates odd.txt template it')"
    tm kill-server
    ;;

lintian)
    deb=$(package)
    report=$(lintian --fail-on error,warning "$deb" 2>&1)
    status=$?
    report=$(grep -v 'running with root privileges' <<<"$report")
    [ "$status" -eq 0 ] && [ -z "$report" ] || fail "lintian $(basename "$deb"): status $status"$'\n'"$report"
    ;;

editors)
    # Vim and Neovim load the plugin from where the package puts it, its
    # help is found, and Emacs finds tavelin.el.
    share=$root/usr/share
    for editor in vim nvim; do
        command -v $editor >/dev/null || { echo "no $editor here: not checked"; continue; }
        [ $editor = vim ] && pack=$share/vim/vimfiles || pack=$share/nvim/site
        out=$(HOME=$(scratch) timeout 60 $editor -Nu NONE -i NONE -Es --cmd "set packpath=$pack" \
            -c 'packloadall' -c 'let g:command = exists(":TavelinFunction")' -c 'silent help :TavelinFunction' \
            -c 'call writefile([g:command, expand("%:t")], "/dev/stdout")' -c 'qa!' 2>&1) ||
            fail "$editor with the package's folder: status $?: $out"
        expect_same "$editor: the command, and its help" $'2\ntavelin.txt' "$(printf '%s' "$out" | tr -d '\r')"
    done
    if command -v emacs >/dev/null; then
        out=$(timeout 60 emacs --batch -Q -L "$share/emacs/site-lisp" \
            --eval "(progn (require 'tavelin) (princ (commandp 'tavelin-function-comment)))" 2>&1) ||
            fail "emacs requires tavelin from the package: $out"
        expect_same "emacs: tavelin-function-comment is a command" t "$out"
    fi
    ;;

install)
    dir=$(scratch)
    cmake --install "$build" --prefix "$dir/prefix" >"$dir/install.log" 2>&1 ||
        { cat "$dir/install.log" >&2; fail "cmake --install"; }
    expect_same "files of cmake --install" \
        "bin/tavelin
share/bash-completion/completions/tavelin
share/doc/tavelin/changelog.gz
share/doc/tavelin/copyright
share/emacs/site-lisp/tavelin.el
share/man/man1/tavelin.1.gz
share/tavelin/CommTemp.txt
share/tavelin/Macro.txt
share/vim/vimfiles/pack/tavelin/start/tavelin/autoload/tavelin.vim
share/vim/vimfiles/pack/tavelin/start/tavelin/doc/tags
share/vim/vimfiles/pack/tavelin/start/tavelin/doc/tavelin.txt
share/vim/vimfiles/pack/tavelin/start/tavelin/plugin/tavelin.vim" \
        "$(cd "$dir/prefix" && find . -type f | sed 's|^\./||' | sort)"
    expect_same "cmake --install --component cli installs the same" \
        "$(cd "$dir/prefix" && find . | sort)" \
        "$(cmake --install "$build" --prefix "$dir/cli" --component cli >/dev/null && cd "$dir/cli" && find . | sort)"
    expect_same "installed tavelin --version" "tavelin $version" "$("$dir/prefix/bin/tavelin" --version)"
    ;;

*)
    echo "deb_checks.sh: unknown check '$check'" >&2
    exit 2
    ;;
esac
finish
