#!/usr/bin/python3
"""Measures how well function comments name the parameters of Python functions.

Every function (def and async def) of the Python files that Debian installs
under /usr/lib/python3.11, the standard library, is read by Python's own ast
module, which gives the names of its parameters, and by tokenize, which gives
the lines of its declaration: from its first decorator (or its def) to the
":" that ends its header. Then:

- names: the declaration's text goes through `tavelin function --language
  python` as a selection, with a box wide enough for every entry, and the
  argument lines are compared with ast's names (positional-only, ordinary,
  *args, keyword-only, **kwargs, in that order, each *args and **kwargs with
  its stars, and without a first self or cls): a function is right when its
  lines name exactly those, in order; a parameter is right when a line of its
  function names it;
- shipped box: the same with the shipped CommTemp.txt, whose argument lines
  must all fit in its box;
- declaration lines: `tavelin --declaration N` (as the editors run it), from
  every line N of the declaration, must give exactly its lines.

Usage: measure_python.py [--show N] [--folder DIR] [--templates FILE] TAVELIN [TAVELIN...]
scripts/measure-python.sh builds the program and runs this.
"""
import argparse
import ast
import collections
import concurrent.futures
import io
import os
import subprocess
import sys
import tempfile
import tokenize

from measure_common import MARK_TEMPLATES, WIDE_TEMPLATES, found_lines, shipped_arguments, wide_arguments



def expected_names(node):
    """The names the argument lines must give, in order."""
    a = node.args
    positional = [p.arg for p in a.posonlyargs + a.args]
    if positional and positional[0] in ("self", "cls"):
        positional = positional[1:]
    names = positional
    if a.vararg:
        names.append("*" + a.vararg.arg)
    names += [p.arg for p in a.kwonlyargs]
    if a.kwarg:
        names.append("**" + a.kwarg.arg)
    return names


def header_ends(source):
    """For each (line, column) of a def or async keyword: the line of the ":" that ends its header."""
    ends = {}
    tokens = list(tokenize.generate_tokens(io.StringIO(source).readline))
    for i, token in enumerate(tokens):
        if token.type != tokenize.NAME or token.string not in ("def", "async"):
            continue
        depth = 0
        for later in tokens[i + 1:]:
            if later.type == tokenize.OP and later.string in "([{":
                depth += 1
            elif later.type == tokenize.OP and later.string in ")]}":
                depth -= 1
            elif later.type == tokenize.OP and later.string == ":" and depth == 0:
                ends[token.start] = later.start[0]
                break
    return ends


def functions(folder):
    """(path, first line, last line, declaration text, names) of every function in the folder's files."""
    found = []
    skipped = 0
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(".py"):
                continue
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                data = f.read()
            try:
                source = data.decode("utf-8")
                tree = ast.parse(source)
                ends = header_ends(source)
            except (SyntaxError, UnicodeDecodeError, tokenize.TokenError, ValueError):
                skipped += 1
                continue
            lines = source.split("\n")
            for node in ast.walk(tree):
                if not isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef)):
                    continue
                last = ends.get((node.lineno, node.col_offset))
                if last is None:
                    continue
                first = min([d.lineno for d in node.decorator_list] + [node.lineno])
                # A decorator's line begins with its "@".
                while first > 1 and node.decorator_list and not lines[first - 1].lstrip().startswith("@"):
                    first -= 1
                text = "\n".join(lines[first - 1:last]) + "\n"
                found.append((path, first, last, text, expected_names(node)))
    return found, skipped


def run(args, text=None):
    result = subprocess.run(args, input=None if text is None else text.encode("utf-8"), stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, timeout=60)
    return result.stdout.decode("utf-8", "replace")


def measure(tavelin, found, shipped, show, jobs):
    with tempfile.TemporaryDirectory() as tmp:
        wide = os.path.join(tmp, "wide.txt")
        mark = os.path.join(tmp, "mark.txt")
        with open(wide, "w") as f:
            f.write(WIDE_TEMPLATES)
        with open(mark, "w") as f:
            f.write(MARK_TEMPLATES)

        def one(d):
            def comment(templates):
                return run([tavelin, "function", "--language", "python", "--templates", templates, "--no-input"],
                           d[3])
            lines = {found_lines(tavelin, mark, d[0], line) for line in range(d[1], d[2] + 1)}
            return wide_arguments(comment(wide)), shipped_arguments(comment(shipped)), lines == {(d[1], d[2])}

        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            results = list(pool.map(one, found))

    total = collections.Counter()
    wrong, wrong_lines = [], []
    for d, (wide_got, shipped_got, lines_right) in zip(found, results):
        counts = collections.Counter(d[4])
        total["functions"] += 1
        total["right"] += wide_got == d[4]
        total["parameters"] += len(d[4])
        total["parameters right"] += sum((counts & collections.Counter(wide_got)).values())
        total["with line"] += sum((counts & collections.Counter(shipped_got)).values())
        total["lines right"] += lines_right
        if wide_got != d[4] and len(wrong) < show:
            wrong.append((d, wide_got))
        if not lines_right and len(wrong_lines) < show:
            wrong_lines.append(d)

    def share(part, whole):
        return "%d of %d, %.2f%%" % (total[part], total[whole], 100.0 * total[part] / max(total[whole], 1))

    print(tavelin)
    print("  functions right (lines name exactly their parameters): " + share("right", "functions"))
    print("  named parameters right:                              " + share("parameters right", "parameters"))
    print("  named parameters with a line in the shipped box:     " + share("with line", "parameters"))
    print("  declarations whose every line gives all their lines:  " + share("lines right", "functions"))
    for d, got in wrong:
        print("  wrong: %s:%d: %s\n    expected %s\n    got      %s" % (d[0], d[1], " ".join(d[3].split())[:300],
                                                                        d[4], got))
    for d in wrong_lines:
        print("  lines wrong: %s:%d-%d: %s" % (d[0], d[1], d[2], " ".join(d[3].split())[:200]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--folder", default="/usr/lib/python3.11", help="the Python files measured")
    parser.add_argument("--show", type=int, default=0, help="print this many wrong functions")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="programs run at once")
    parser.add_argument("--templates", default=os.path.join(os.path.dirname(__file__), "..", "defaults",
                                                            "CommTemp.txt"), help="the shipped templates")
    parser.add_argument("tavelin", nargs="+")
    options = parser.parse_args()
    found, skipped = functions(options.folder)
    print("%d functions with %d named parameters in %s (%d files that ast does not read left out)" % (
        len(found), sum(len(d[4]) for d in found), options.folder, skipped))
    for tavelin in options.tavelin:
        measure(tavelin, found, options.templates, options.show, options.jobs)


if __name__ == "__main__":
    sys.exit(main())
