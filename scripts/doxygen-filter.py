#!/usr/bin/env python3
"""Doxygen input filter: reads our headers' plain `//` comments as documentation.

The opening comment of a file becomes the file's page (`@file`) and also
documents the file's first class when that class has no comment of its own
(a header's opening comment says what its class is for). A comment on the
lines right above a declaration documents it, and a comment after a member
on its own line (`int gold = 0; // coins`) documents that member, and so
does one after an enum's last value, which has no comma (`Off  // nothing`).
Line numbers are kept, so doxygen's warnings point at the real lines.
"""
import re
import sys

TRAILING = re.compile(r'^([^"/]*[;,{])(\s+)// (.*)$')
COMMENT = re.compile(r"^(\s*)// ?(.*)$")
CLASS = re.compile(r"^(template <[^>]*> )?(class|struct) \w+[^;]*$")
ENUM_OPEN = re.compile(r"^\s*enum\b[^;]*\{\s*(//.*)?$")
LAST_VALUE = re.compile(r"^(\s*[A-Za-z_]\w*(\s*=\s*[^\"/;{}]+?)?)(\s+)// (.*)$")


def filter_lines(lines):
    out, opening = [], []
    in_opening, first_class_seen, previous, in_enum = True, False, "", False
    for line in lines:
        m = COMMENT.match(line)
        if in_opening and m and not m.group(1):
            opening.append(m.group(2))
            # `openingfile` is an alias for @file and a line break (Doxyfile).
            out.append(("/// @openingfile " if len(opening) == 1 else "/// ") + m.group(2))
            continue
        in_opening = False
        if m:
            out.append(m.group(1) + "/// " + m.group(2))
        elif CLASS.match(line) and not first_class_seen:
            first_class_seen = True
            undocumented = not COMMENT.match(previous) and opening
            out.append(("/** " + " ".join(opening).replace("*/", "* /") + " */ " if undocumented else "") + line)
        else:
            t = TRAILING.match(line)
            v = LAST_VALUE.match(line) if in_enum and not t else None
            if t:
                out.append(t.group(1) + t.group(2) + "///< " + t.group(3))
            elif v:
                out.append(v.group(1) + v.group(3) + "///< " + v.group(4))
            else:
                out.append(line)
        if ENUM_OPEN.match(line):
            in_enum = True
        elif "}" in line:
            in_enum = False
        if line.strip():
            previous = line
    return out


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    sys.stdout.write("\n".join(filter_lines(lines)))


if __name__ == "__main__":
    main()
