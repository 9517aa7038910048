#!/usr/bin/env python3
"""Keeps the code in a guide equal to the files it is taken from.

A guide marks each code block with the file and region it shows:

    <!-- snippet: examples/tap-counter/Main.cpp headless -->
    ```cpp
    ...
    ```

and the file marks the region with two comment lines, `[guide:headless]`
and `[/guide]` (after `//` or `#`). `--check` exits 1 naming every block that
differs from its region (or whose region is missing); `--write` rewrites the
blocks from the files. Paths are relative to the repository root.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MARKER = re.compile(r"^<!-- snippet: (\S+) (\S+) -->$")


def region(path, name):
    lines = (ROOT / path).read_text().splitlines()
    start = re.compile(r"^\s*(//|#) \[guide:" + re.escape(name) + r"\]\s*$")
    end = re.compile(r"^\s*(//|#) \[/guide\]\s*$")
    for i, line in enumerate(lines):
        if start.match(line):
            for j in range(i + 1, len(lines)):
                if end.match(lines[j]):
                    return lines[i + 1 : j]
            raise ValueError(f"{path}: region '{name}' has no end")
    raise ValueError(f"{path}: no region '{name}'")


def process(guide, write):
    lines = guide.read_text().splitlines()
    out, problems, i = [], [], 0
    while i < len(lines):
        out.append(lines[i])
        m = MARKER.match(lines[i])
        if not m:
            i += 1
            continue
        if i + 1 >= len(lines) or not lines[i + 1].startswith("```"):
            problems.append(f"{guide.name}:{i + 1}: a snippet marker must be followed by a code block")
            i += 1
            continue
        close = next((k for k in range(i + 2, len(lines)) if lines[k] == "```"), None)
        if close is None:
            problems.append(f"{guide.name}:{i + 2}: the code block is not closed")
            break
        block = lines[i + 2 : close]
        try:
            wanted = region(m.group(1), m.group(2))
        except (OSError, ValueError) as e:
            problems.append(f"{guide.name}:{i + 1}: {e}")
            wanted = block
        if block != wanted:
            problems.append(f"{guide.name}:{i + 1}: the block differs from {m.group(1)} [{m.group(2)}]")
        out += [lines[i + 1]] + wanted + ["```"]
        i = close + 1
    if write:
        guide.write_text("\n".join(out) + "\n")
        return [p for p in problems if "differs" not in p]
    return problems


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--check", "--write"):
        print("usage: guide-snippets.py --check|--write GUIDE.md", file=sys.stderr)
        return 2
    problems = process(pathlib.Path(argv[2]), argv[1] == "--write")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
