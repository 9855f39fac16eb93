#!/usr/bin/env python3
"""Runs the examples of README.md and compares what they print with what it shows.

Usage: readme_examples.py README TAVELIN DEFAULTS-FOLDER

The README's convention ("The README's examples" there):
- A fenced block whose info string holds file=PATH (```c file=src/io.c) is a
  file: it is written, as it stands, into the section's folder.
- A fenced block of the info string console is a transcript: each line that
  begins with "$ " is a command (a line ending in a backslash goes on in the
  next), run by bash in the section's folder on a terminal of its own, and
  the lines up to the next command are what it prints there, standard output
  and standard error together. Where a line shown begins with a prompt
  label "TEXT : " that the command prints, the rest of the line is typed at
  it, with Enter.
- Every other block is shown only.
Each section (a heading of any level) starts in a folder of its own, which
is HOME, shown as /home/ann, with the default CommTemp.txt and Macro.txt in
~/.config/tavelin as "tavelin init" writes them; a console block whose info
string holds home=new finds no ~/.config there. The installed files are a
copy of the default ones, shown as /usr/share/tavelin; today's date is shown
as 22/12/2026.
"""

import errno
import os
import pty
import re
import select
import shutil
import signal
import sys
import tempfile
import termios
import time

SHOWN_HOME = "/home/ann"
SHOWN_DATA = "/usr/share"
SHOWN_DATE = "22/12/2026"
# A command that prints nothing for this long is waiting for input that the
# transcript does not show: it is stopped and its block fails. A guard
# against hanging, not a measure of speed.
SILENT_LIMIT_SECONDS = 60


class Block:
    def __init__(self, section, line, info, text):
        self.section = section
        self.line = line
        self.info = info.split()
        self.text = text

    def file_name(self):
        for word in self.info[1:]:
            if word.startswith("file="):
                return word[len("file="):]
        return None

    def is_transcript(self):
        return self.info[:1] == ["console"]

    def wants_new_home(self):
        return "home=new" in self.info[1:]


def read_blocks(readme_text):
    """The fenced blocks of the text, each with its section's number."""
    blocks = []
    section = 0
    lines = readme_text.split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("#"):
            section += 1
        # A block in a list item is indented as the item is.
        fence = re.match(r"^( *)(```+)(.*)$", line)
        if fence:
            indent, marks = fence.group(1), fence.group(2)
            body = []
            j = i + 1
            while j < len(lines) and lines[j] != indent + marks:
                body.append(lines[j][len(indent):] if lines[j].startswith(indent) else lines[j].lstrip(" "))
                j += 1
            if j == len(lines):
                raise SystemExit("README.md:%d: a fenced block without its end" % (i + 1))
            blocks.append(Block(section, i + 1, fence.group(3).strip(), "\n".join(body) + "\n"))
            i = j
        i += 1
    return blocks


def read_transcript(block):
    """The block's commands, each (line number, command, expected output)."""
    steps = []
    lines = block.text.split("\n")[:-1]
    i = 0
    while i < len(lines):
        if not lines[i].startswith("$ "):
            raise SystemExit("README.md:%d: a console block must begin with a '$ ' line"
                             % (block.line + 1 + i))
        first = i
        command = lines[i][2:]
        while command.endswith("\\") and i + 1 < len(lines):
            i += 1
            command += "\n" + lines[i]
        i += 1
        output = []
        while i < len(lines) and not lines[i].startswith("$ "):
            output.append(lines[i] + "\n")
            i += 1
        steps.append((block.line + 1 + first, command, "".join(output)))
    return steps


class Sandbox:
    """A section's folder, its HOME, and the installed files beside it."""

    def __init__(self, root, defaults):
        # As long as the home folder shown, so that a path laid into a box
        # pads the box exactly as the one shown.
        for _ in range(1000):
            candidate = "/tmp/" + "".join(
                "abcdefghijklmnopqrstuvwxyz"[b % 26] for b in os.urandom(len(SHOWN_HOME) - len("/tmp/")))
            try:
                os.mkdir(candidate, 0o700)
            except FileExistsError:
                continue
            self.home = candidate
            break
        else:
            raise SystemExit("no free folder name in /tmp")
        self.data = os.path.join(root, "share")
        os.makedirs(os.path.join(self.data, "tavelin"), exist_ok=True)
        self.config = os.path.join(self.home, ".config", "tavelin")
        os.makedirs(self.config)
        for name in ("CommTemp.txt", "Macro.txt"):
            shutil.copyfile(os.path.join(defaults, name), os.path.join(self.data, "tavelin", name))
            shutil.copyfile(os.path.join(defaults, name), os.path.join(self.config, name))

    def forget_configuration(self):
        shutil.rmtree(os.path.join(self.home, ".config"), ignore_errors=True)

    def remove(self):
        shutil.rmtree(self.home, ignore_errors=True)

    def environment(self, program_folder):
        env = {
            "HOME": self.home,
            "PATH": program_folder + ":/usr/local/bin:/usr/bin:/bin",
            "LANG": "C.UTF-8",
            "TERM": "xterm",
            "XDG_DATA_DIRS": self.data,
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
        }
        return env

    def shown(self, text):
        """The text as the README shows it."""
        text = text.replace("\r\n", "\n")
        text = text.replace(self.home, SHOWN_HOME).replace(self.data, SHOWN_DATA)
        return re.sub(re.escape(time.strftime("%d/%m/%Y")), SHOWN_DATE, text)


def run_on_terminal(command, folder, env, expected, sandbox):
    """Runs the command on a terminal of its own, typing the answers the
    expected output shows; gives what the terminal showed, as shown."""
    pid, master = pty.fork()
    if pid == 0:
        try:
            os.chdir(folder)
            # Keys typed ahead stay unseen until the program reads them.
            attributes = termios.tcgetattr(0)
            attributes[3] &= ~termios.ECHO
            termios.tcsetattr(0, termios.TCSANOW, attributes)
            os.execve("/bin/bash", ["bash", "-c", command], env)
        finally:
            os._exit(127)
    seen = b""
    typed_at = set()
    try:
        while True:
            ready, _, _ = select.select([master], [], [], SILENT_LIMIT_SECONDS)
            if not ready:
                os.kill(pid, signal.SIGKILL)
                seen += b"\n[readme_examples: nothing printed for %d s; stopped]\n" % SILENT_LIMIT_SECONDS
                break
            try:
                chunk = os.read(master, 65536)
            except OSError as error:
                if error.errno == errno.EIO:
                    break
                raise
            if not chunk:
                break
            seen += chunk
            shown = sandbox.shown(seen.decode("utf-8", "replace"))
            at = len(shown)
            if (shown.endswith(" : ") and expected.startswith(shown) and at not in typed_at):
                end = expected.find("\n", at)
                answer = expected[at:end if end >= 0 else len(expected)]
                if answer:
                    typed_at.add(at)
                    os.write(master, answer.encode("utf-8") + b"\r")
    finally:
        os.close(master)
        os.waitpid(pid, 0)
    return sandbox.shown(seen.decode("utf-8", "replace"))


def difference(expected, actual):
    import difflib
    return "".join(difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                        "shown", "printed"))


def run(readme, program, defaults):
    text = open(readme, encoding="utf-8").read()
    blocks = read_blocks(text)
    program_folder = os.path.dirname(os.path.abspath(program))
    failures = []
    commands = 0
    with tempfile.TemporaryDirectory(prefix="tavelin-readme-") as root:
        sandbox = None
        section = None
        try:
            for block in blocks:
                name = block.file_name()
                if not block.is_transcript() and name is None:
                    continue
                if block.section != section:
                    if sandbox:
                        sandbox.remove()
                    sandbox = Sandbox(root, defaults)
                    section = block.section
                    folder = sandbox.home
                if name is not None:
                    path = os.path.join(sandbox.home, name)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(block.text)
                    continue
                if block.wants_new_home():
                    sandbox.forget_configuration()
                for line, command, expected in read_transcript(block):
                    commands += 1
                    cd = re.match(r"^cd (\S+)$", command)
                    if cd:
                        # The folder of the section's later commands, as in a shell.
                        target = cd.group(1)
                        if target == "~" or target.startswith("~/"):
                            target = sandbox.home + target[1:]
                        folder = os.path.normpath(os.path.join(folder, target))
                        actual = "" if os.path.isdir(folder) else "cd: %s: No such file or directory\n" % cd.group(1)
                    else:
                        actual = run_on_terminal(command, folder, sandbox.environment(program_folder), expected,
                                                 sandbox)
                    if actual != expected:
                        failures.append("%s:%d: $ %s\n%s" % (os.path.basename(readme), line, command,
                                                              difference(expected, actual)))
        finally:
            if sandbox:
                sandbox.remove()
    for failure in failures:
        print(failure)
    print("%d commands of %s run, %d printed otherwise than shown" % (commands, readme, len(failures)))
    return 1 if failures or commands == 0 else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit("usage: readme_examples.py README TAVELIN DEFAULTS-FOLDER")
    sys.exit(run(sys.argv[1], sys.argv[2], sys.argv[3]))
