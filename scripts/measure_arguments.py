#!/usr/bin/python3
"""Measures how well function comments name the parameters of real declarations.

Each function declaration of a corpus of installed headers (mingw-w64's Windows
SDK and DDK, glibc, libstdc++, Qt 5) is read by clang, which gives its text as
it stands in the header and the names of its parameters. The text goes through
`tavelin function` as a selection, once with a box wide enough for every entry
and once with the shipped CommTemp.txt, and the names in the argument lines are
compared with clang's:

- declarations right: the lines of the wide box name exactly the named
  parameters, in order (an unnamed parameter must get no line); "written"
  counts the declarations whose text names every parameter (not one that a
  macro call writes), and the share beside it is of those;
- parameters with a line: of all named parameters, those whose name stands on
  a line of the shipped box;
- declaration lines: of the declarations that begin a line of their header,
  those for which `tavelin --declaration N` (as the editors run it) gives the
  same lines from every line N of the declaration, all of its lines and at
  most a few more on either side (clang's extent leaves out a macro that
  expands to nothing on the line above, such as _GLIBCXX20_CONSTEXPR, and
  the ";" or a constructor's initialiser list on the line below).

Usage: measure_arguments.py [--cache FILE] [--show N] TAVELIN [TAVELIN...]
Each TAVELIN is a tavelin program (for instance one built from an older
revision); the figures are printed for each. scripts/measure-arguments.sh
builds the programs and runs this.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

import clang.cindex as ci

from measure_common import MARK_TEMPLATES, WIDE_TEMPLATES, found_lines, shipped_arguments, wide_arguments

MINGW = "/usr/share/mingw-w64/include"
QT = "/usr/include/x86_64-linux-gnu/qt5"

# Translation units: (corpus, source, clang arguments, header folder whose declarations count).
UNITS = [
    ("Windows SDK", "#include <windows.h>\n#include <commctrl.h>\n#include <shlwapi.h>\n#include <shellapi.h>\n"
     "#include <shlobj.h>\n#include <ole2.h>\n#include <oleauto.h>\n#include <winsock2.h>\n#include <ws2tcpip.h>\n"
     "#include <wininet.h>\n#include <setupapi.h>\n#include <d3d9.h>\n#include <dsound.h>\n",
     ["-target", "i686-w64-mingw32", "-x", "c++", "-std=c++17", "-fms-extensions", "-nostdinc",
      "-isystem", MINGW, "-D_WIN32_WINNT=0x0601"], MINGW),
    ("Windows DDK", "#include <ntddk.h>\n#include <ntifs.h>\n#include <wdm.h>\n",
     ["-target", "i686-w64-mingw32", "-x", "c", "-fms-extensions", "-nostdinc", "-isystem", MINGW + "/ddk",
      "-isystem", MINGW, "-D_KERNEL_MODE"], MINGW + "/ddk"),
    ("glibc", "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n#include <unistd.h>\n"
     "#include <pthread.h>\n#include <time.h>\n#include <wchar.h>\n#include <sys/socket.h>\n#include <fcntl.h>\n",
     ["-x", "c", "-D_GNU_SOURCE"], "/usr/include"),
    ("libstdc++", "#include <vector>\n#include <string>\n#include <map>\n#include <unordered_map>\n"
     "#include <algorithm>\n#include <memory>\n#include <functional>\n#include <iostream>\n#include <sstream>\n"
     "#include <list>\n#include <deque>\n#include <set>\n#include <regex>\n#include <thread>\n",
     ["-x", "c++", "-std=c++17"], "/usr/include/c++"),
    ("Qt 5", "#include <QtCore>\n#include <QtGui>\n#include <QtWidgets>\n",
     ["-x", "c++", "-std=c++17", "-fPIC", "-I" + QT, "-I" + QT + "/QtCore", "-I" + QT + "/QtGui",
      "-I" + QT + "/QtWidgets"], QT),
]

FUNCTION_KINDS = {ci.CursorKind.FUNCTION_DECL, ci.CursorKind.CXX_METHOD, ci.CursorKind.CONSTRUCTOR,
                  ci.CursorKind.FUNCTION_TEMPLATE, ci.CursorKind.CONVERSION_FUNCTION}


def declarations(corpus, source, args, folder):
    """(corpus, file, offset, text, names) of every function declaration clang finds in the folder."""
    index = ci.Index.create()
    unit = index.parse("unit.cpp" if "c++" in args else "unit.c", args=args,
                       unsaved_files=[("unit.cpp" if "c++" in args else "unit.c", source)],
                       options=ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES)
    files = {}
    found = []

    def text_of(path):
        if path not in files:
            with open(path, "rb") as f:
                files[path] = f.read()
        return files[path]

    def visit(cursor):
        for child in cursor.get_children():
            if child.kind in FUNCTION_KINDS:
                take(child)
            if child.kind in (ci.CursorKind.NAMESPACE, ci.CursorKind.CLASS_DECL, ci.CursorKind.STRUCT_DECL,
                              ci.CursorKind.CLASS_TEMPLATE, ci.CursorKind.LINKAGE_SPEC,
                              ci.CursorKind.UNEXPOSED_DECL):
                visit(child)

    def take(cursor):
        extent = cursor.extent
        start, end = extent.start, extent.end
        if start.file is None or end.file is None or start.file.name != end.file.name:
            return
        path = os.path.realpath(start.file.name)
        if not path.startswith(os.path.realpath(folder) + "/"):
            return
        if end.offset <= start.offset:
            return
        source = text_of(path)
        stop = end.offset
        params = [c for c in cursor.get_children() if c.kind == ci.CursorKind.PARM_DECL]
        # clang ends a function with a trailing return type at its name: the
        # declaration goes on to the ")" after its last parameter.
        last = max((p.extent.end.offset for p in params if p.extent.end.file is not None
                    and p.extent.end.file.name == start.file.name), default=0)
        if last > stop:
            close = source.find(b")", last)
            stop = close + 1 if close != -1 else last
        text = source[start.offset:stop]
        # A definition is selected without its body.
        for child in cursor.get_children():
            if child.kind == ci.CursorKind.COMPOUND_STMT and start.offset < child.extent.start.offset < stop:
                text = source[start.offset:child.extent.start.offset]
        names = [p.spelling for p in params if p.spelling]
        found.append((corpus, path, start.offset, text.decode("latin-1"), names))

    visit(unit.cursor)
    return found


def collect(cache):
    if cache and os.path.exists(cache):
        with open(cache) as f:
            return [tuple(d) for d in json.load(f)]
    seen = set()
    result = []
    for unit in UNITS:
        for d in declarations(*unit):
            key = (d[1], d[2])
            if key in seen:
                continue
            seen.add(key)
            result.append(d)
    if cache:
        with open(cache, "w") as f:
            json.dump(result, f)
    return result


def top_level_default(text):
    """The argument text without its default."""
    depth = 0
    for i, c in enumerate(text):
        if c in "([{<":
            depth += 1
        elif c in ")]}>" and depth > 0:
            depth -= 1
        elif c == "=" and depth == 0 and text[i - 1:i] not in ("=", "!", "<", ">") and text[i + 1:i + 2] != "=":
            return text[:i]
    return text


def name_of(argument):
    """The parameter name that an argument line shows: the declarator's identifier."""
    head = top_level_default(argument).strip()
    inner = re.search(r"\(\s*(?:[\w:]+\s*)*[*&^]+\s*(\w+)", head)
    if inner:
        return inner.group(1)
    head = re.sub(r"(\s*\[[^\]]*\])+$", "", head)
    words = re.findall(r"[A-Za-z_]\w*", head)
    return words[-1] if words else ""


def run(tavelin, templates, text):
    result = subprocess.run([tavelin, "function", "--templates", templates, "--no-input"], input=text.encode(
        "latin-1"), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60)
    return result.stdout.decode("latin-1")


def wide_names(output):
    return [name_of(argument) for argument in wide_arguments(output)]


def shipped_names(output):
    """The names on the argument lines of the shipped box."""
    return [name_of(argument) for argument in shipped_arguments(output)]


def declaration_lines(d, sources):
    """The first and last line of a declaration in its header, or None when it does not begin its line."""
    path, start, text = d[1], d[2], d[3]
    if path not in sources:
        with open(path, "rb") as f:
            sources[path] = f.read()
    source = sources[path]
    if source[source.rfind(b"\n", 0, start) + 1:start].strip():
        return None
    end = start + len(text.encode("latin-1"))
    while end > start and source[end - 1:end] in (b" ", b"\t", b"\r", b"\n"):
        end -= 1
    return source.count(b"\n", 0, start) + 1, source.count(b"\n", 0, end - 1) + 1


MOST_LINES_AROUND = 3


def lines_right(tavelin, templates, d, lines):
    first, last = lines
    found = {found_lines(tavelin, templates, d[1], line) for line in range(first, last + 1)}
    if len(found) != 1 or None in found:
        return False
    found_first, found_last = found.pop()
    return first - MOST_LINES_AROUND <= found_first <= first and last <= found_last <= last + MOST_LINES_AROUND


def measure(tavelin, decls, shipped, show):
    with tempfile.TemporaryDirectory() as tmp:
        wide = os.path.join(tmp, "wide.txt")
        with open(wide, "w") as f:
            f.write(WIDE_TEMPLATES)

        def one(d):
            return wide_names(run(tavelin, wide, d[3])), shipped_names(run(tavelin, shipped, d[3]))

        mark = os.path.join(tmp, "mark.txt")
        with open(mark, "w") as f:
            f.write(MARK_TEMPLATES)
        sources = {}
        spans = [declaration_lines(d, sources) for d in decls]

        def whole(pair):
            d, lines = pair
            return None if lines is None else lines_right(tavelin, mark, d, lines)

        with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
            results = list(pool.map(one, decls))
            wholes = list(pool.map(whole, zip(decls, spans)))

    per_corpus = collections.OrderedDict()
    wrong = []
    wrong_lines = []
    for d, (wide_got, shipped_got), whole_right in zip(decls, results, wholes):
        # [declarations, right, parameters, with line, written, right of written, beginning a line, lines right]
        c = per_corpus.setdefault(d[0], [0, 0, 0, 0, 0, 0, 0, 0])
        if whole_right is not None:
            c[6] += 1
            c[7] += whole_right
            if not whole_right and len(wrong_lines) < show:
                wrong_lines.append(d)
        right = wide_got == d[4]
        # A declaration that a macro writes (its text a macro call) may not
        # name its parameters at all: no reader of the text finds them.
        written = all(re.search(r"\b%s\b" % re.escape(name), d[3]) for name in d[4])
        c[0] += 1
        c[1] += right
        c[4] += written
        c[5] += written and right
        if not right and len(wrong) < show:
            wrong.append((d, wide_got))
        c[2] += len(d[4])
        c[3] += sum((collections.Counter(d[4]) & collections.Counter(shipped_got)).values())
    print(tavelin)
    print("  %-12s %12s %8s %8s %8s %8s %11s %10s %7s %9s %8s %7s" % (
        "corpus", "declarations", "right", "share", "written", "share", "parameters", "with line", "share",
        "at a line", "lines", "share"))
    total = [0] * 8
    for corpus, c in list(per_corpus.items()) + [("all", None)]:
        if c is None:
            c = total
        else:
            total = [a + b for a, b in zip(total, c)]
        print("  %-12s %12d %8d %7.1f%% %8d %7.1f%% %11d %10d %6.1f%% %9d %8d %6.1f%%" % (
            corpus, c[0], c[1], 100.0 * c[1] / max(c[0], 1), c[4], 100.0 * c[5] / max(c[4], 1), c[2], c[3],
            100.0 * c[3] / max(c[2], 1), c[6], c[7], 100.0 * c[7] / max(c[6], 1)))
    for d, got in wrong:
        print("  wrong: %s\n    expected %s\n    got      %s" % (" ".join(d[3].split())[:300], d[4], got))
    for d in wrong_lines:
        print("  lines wrong: %s:%d: %s" % (d[1], d[2], " ".join(d[3].split())[:200]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cache", help="keep the declarations clang found in this file, and read them from it")
    parser.add_argument("--show", type=int, default=0, help="print this many wrong declarations")
    parser.add_argument("--templates", default=os.path.join(os.path.dirname(__file__), "..", "defaults",
                                                            "CommTemp.txt"), help="the shipped templates")
    parser.add_argument("tavelin", nargs="+")
    options = parser.parse_args()
    decls = collect(options.cache)
    print("%d declarations" % len(decls))
    for tavelin in options.tavelin:
        measure(tavelin, decls, options.templates, options.show)


if __name__ == "__main__":
    sys.exit(main())
