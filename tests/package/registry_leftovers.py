#!/usr/bin/env python3
"""Tells the registry keys of the add-in that are left after uninstalling.

Usage: registry_leftovers.py BEFORE.reg INSTALLED.reg REMOVED.reg, three
exports of the whole registry (regedit /E): before installing, installed and
used, and after uninstalling. The add-in's keys are those of the installed
registry that name Tavelin, in their path or in a value, and those that name
a GUID of such a key that the registry before did not have (the interface of
a type library names the library's GUID only). Exit status 1, listing them,
when any is still there after uninstalling.
"""
import re
import sys

GUID = re.compile(r"\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}")


def read_keys(path):
    """The keys of an export, each with the text of its values."""
    raw = open(path, "rb").read()
    text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8", "replace")
    keys = {}
    key = None
    for line in text.splitlines():
        if line.startswith("[") and line.rstrip().endswith("]"):
            key = line.strip()[1:-1]
            keys[key] = ""
        elif key is not None:
            keys[key] += line + "\n"
    return keys


def guids(text):
    return {g.upper() for g in GUID.findall(text)}


def main():
    before, installed, removed = (read_keys(p) for p in sys.argv[1:4])
    known = set()
    for key, values in before.items():
        known |= guids(key + values)

    names = {"TAVELIN"}
    while True:
        marked = [k for k, v in installed.items()
                  if any(n in (k + v).upper() for n in names)]
        found = set()
        for key in marked:
            found |= guids(key)
        found -= known
        if found <= names:
            break
        names |= found

    left = sorted(k for k, v in removed.items() if any(n in (k + v).upper() for n in names))
    if not installed or not any(n in k.upper() for k in installed for n in names - {"TAVELIN"}):
        print("the installed registry has no key of the add-in: nothing to compare")
        return 1
    for key in left:
        print("left after uninstalling: [%s]" % key)
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main())
