"""What the measurements of function comments share: the templates they run
tavelin with, the texts of the argument lines it writes, and the lines that
`tavelin --declaration N` selects."""
import subprocess

# A box wide enough for every entry, and a template that writes one line, for --declaration.
WIDE_TEMPLATES = "[FUNCTION COMMENT]// $FUNCTIONARGUMENT$" + " " * 4000 + "|\n[~FUNCTION COMMENT]\n"
MARK_TEMPLATES = "[ANOTHER_TEMPL_Mark]x\n[~ANOTHER_TEMPL_Mark]\n"


def wide_arguments(output):
    """The text of each argument line of the wide box, in order."""
    arguments = []
    for line in output.split("\n"):
        if not line.endswith("|"):
            continue
        body = line[3:-1].rstrip()
        if body.strip() in ("", "None"):
            continue
        if body.endswith("  :"):
            arguments.append(body[:-3].strip())
    return arguments


def shipped_arguments(output):
    """The text of each argument line of the shipped box, between "Arguments" and "Returns"."""
    arguments = []
    inside = False
    for line in output.split("\n"):
        line = line.rstrip("\r")
        if line.startswith("// Arguments :"):
            inside = True
            line = "//" + line[len("// Arguments :"):]
        elif line.startswith("// Returns"):
            break
        if not inside:
            continue
        body = line[2:].rstrip()
        if body.endswith("//"):
            body = body[:-2].rstrip()
        if "  :" in body:
            arguments.append(body[:body.rindex("  :")].strip())
    return arguments


def found_lines(tavelin, templates, path, line, *options):
    """The first and last line that `--declaration line` selects in the file, as an editor is told them."""
    result = subprocess.run([tavelin, "template", "Mark", "--templates", templates, "--document", path,
                             "--declaration", str(line), "--editor", *options], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, timeout=60)
    for record in result.stdout.decode("latin-1").split("\n"):
        if record.startswith("replace "):
            first, count = record.split()[1:3]
            return int(first), int(first) + int(count) - 1
    return None
