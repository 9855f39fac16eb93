#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12. Run as root.
# Idempotent and quiet: it installs only what is missing.
# Not run as root, it installs nothing: it names what is missing and exits
# 1, or exits 0 when nothing is (test.sh and demo.sh call it either way).
set -euo pipefail

# One package a line, each with what needs it.
packages=(
    cmake g++ make                    # the native build
    clang-format                      # the format-check target: the C++ sources as .clang-format has them
    googletest libgtest-dev           # the test suites
    libacl1-dev                       # the command-line suite sets and reads ACLs
    libbenchmark-dev                  # bench/
    time                              # bench/: the peak memory of whole processes (GNU time)
    libdtl-dev                        # cli/: the unified diff of update --all --dry-run
    git                               # tests/cli: check --git in a repository of its own
    pre-commit                        # tests/cli: the hooks of .pre-commit-hooks.yaml, run by Debian's pre-commit
    libutf8proc-dev                   # display columns of UTF-8 text (text/DisplayWidth)
    libedit-dev pkg-config            # cli/: line editing and history of the terminal prompts
    clang-14 libclang-rt-14-dev       # fuzz/: clang, libFuzzer and its sanitizer runtimes
    mingw-w64 mingw-w64-tools         # the 32-bit Windows build (compilers, widl)
    wine wine32:i386 libwine-dev      # running it; libwine-dev has the IDL files widl imports
    xvfb xauth                        # X displays for the Windows GUI tests
    python3                           # resources/draw_bitmaps.py
    imagemagick                       # scripts/screenshots.sh
    help2man                          # packaging/: tavelin(1) from tavelin --help
    dpkg-dev                          # CPack DEB: dpkg-shlibdeps for the package's Depends
    bash-completion tmux              # tests/package: completion, in a terminal too
    lintian man-db file               # tests/package: the package's checks, the man page, stripped programs
    vim vim-vader neovim              # editors/vim: the plugin's Vader suite in Vim and in Neovim
    emacs-nox                         # editors/emacs: the package's ERT suite
    nodejs npm                        # editors/vscode: the extension built, tested and packaged (Node.js 20 or later)
)

missing=()
for p in "${packages[@]}"; do
    # A Node.js that brings its own npm (as NodeSource's does) keeps out Debian's.
    [ "$p" = npm ] && command -v npm >/dev/null && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "setup.sh: these packages are missing: ${missing[*]}" >&2
    echo "setup.sh: install them as root first: sudo bash scripts/setup.sh" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi
dpkg --configure -a >/dev/null 2>&1 || true
apt-get update -qq >/dev/null
apt-get install -y -qq "${missing[@]}" >/dev/null
