#!/usr/bin/env python3
"""Keeps a guide's code equal to the files it shows, and turns the guide into
the script that follows it.

A guide shows whole files, each block marked with the file it is:

    <!-- file: examples/tap-counter/Main.cpp -->
    ```cpp
    ...the whole file...
    ```

and marks the commands a reader runs, in a folder of their own or in the
Vexa checkout:

    <!-- run -->              <!-- run: checkout -->
    ```                       ```
    cmake -S . -B build       make install PREFIX=$HOME/vexa
    ```                       ```

`--check GUIDE` exits 1 naming every file block that differs from its file
(or whose file is missing); `--write GUIDE` rewrites the blocks from the
files; `--script GUIDE` prints a bash script that does what the guide says,
in order: each file block is written under its own name (the last part of
its path) in the current folder, and each command runs where it is marked
to (the checkout is $VEXA_CHECKOUT; a checkout command gets $VEXA_MAKE_ARGS
appended). Paths in markers are relative to the repository root.
"""
import pathlib
import re
import shlex
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FILE = re.compile(r"^<!-- file: (\S+) -->$")
RUN = re.compile(r"^<!-- run(: checkout)? -->$")


def blocks(lines, guide, problems):
    """(marker match, kind, first line index of the block, closing index) per marked block."""
    i = 0
    while i < len(lines):
        m = FILE.match(lines[i]) or RUN.match(lines[i])
        if not m:
            i += 1
            continue
        if i + 1 >= len(lines) or not lines[i + 1].startswith("```"):
            problems.append(f"{guide.name}:{i + 1}: a marker must be followed by a code block")
            i += 1
            continue
        close = next((k for k in range(i + 2, len(lines)) if lines[k] == "```"), None)
        if close is None:
            problems.append(f"{guide.name}:{i + 2}: the code block is not closed")
            return
        yield m, ("file" if m.re is FILE else "run"), i, close
        i = close + 1


def check_or_write(guide, write):
    lines = guide.read_text().splitlines()
    problems, out, last = [], [], 0
    for m, kind, i, close in blocks(lines, guide, problems):
        if kind != "file":
            continue
        block = lines[i + 2 : close]
        try:
            wanted = (ROOT / m.group(1)).read_text().splitlines()
        except OSError as e:
            problems.append(f"{guide.name}:{i + 1}: {e}")
            wanted = block
        if block != wanted:
            problems.append(f"{guide.name}:{i + 1}: the block differs from {m.group(1)}")
        out += lines[last : i + 2] + wanted
        last = close
    out += lines[last:]
    if write:
        guide.write_text("\n".join(out) + "\n")
        return [p for p in problems if "differs" not in p]
    return problems


def script(guide):
    lines = guide.read_text().splitlines()
    problems = []
    out = ["set -eu -o pipefail"]
    for m, kind, i, close in blocks(lines, guide, problems):
        body = lines[i + 2 : close]
        if kind == "file":
            name = pathlib.PurePosixPath(m.group(1)).name
            out.append(f"echo '== writing {name}' >&2")
            out.append(f"cat > {shlex.quote(name)} <<'VEXA_GUIDE_END'")
            out += body + ["VEXA_GUIDE_END"]
            continue
        for command in body:
            if not command.strip() or command.lstrip().startswith("#"):
                continue
            out.append(f"echo {shlex.quote('== ' + command)} >&2")
            if m.group(1):
                out.append(f'(cd "$VEXA_CHECKOUT" && {command} $VEXA_MAKE_ARGS)')
            else:
                out.append(command)
    return problems, "\n".join(out) + "\n"


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--check", "--write", "--script"):
        print("usage: guide-snippets.py --check|--write|--script GUIDE.md", file=sys.stderr)
        return 2
    guide = pathlib.Path(argv[2])
    if argv[1] == "--script":
        problems, text = script(guide)
        if not problems:
            sys.stdout.write(text)
    else:
        problems = check_or_write(guide, argv[1] == "--write")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
