"""Reads a desktop file's launcher keys the way a desktop does: the string escapes of
the file format, then the quoting rules of Exec=."""
import re
import shlex

_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}


def read_entry(path):
    """The keys of the [Desktop Entry] group, values unescaped."""
    keys, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1]
            elif group == "Desktop Entry" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key.strip()] = re.sub(r"\\(.)",
                                           lambda m: _ESCAPES.get(m.group(1), m.group(0)),
                                           value.strip())
    return keys


def exec_argv(value):
    """Exec= as a list of arguments; the launcher has no field codes besides %%."""
    argv = shlex.split(value, posix=True)
    if any(re.search(r"%[^%]", a) for a in argv):
        raise ValueError("unexpected field code in Exec=" + value)
    return [a.replace("%%", "%") for a in argv]
