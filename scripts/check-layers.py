#!/usr/bin/env python3
"""Checks that includes point down the layers.

Lists every quoted include in the source folders of ROOT (default: the
repository) that reaches a layer above the including file, one
"file:line: include  (rule)" per line, and exits 1 when there is any.
The layers, lowest first:

    Engine/Math < Engine/Core < the other Engine folders < Helpers <
    Framework < Services, Modules, Game < App

Framework may include Services (the data controller and the controller
accessors reach the services hub), and Services, Modules and Game sit side by
side, except that Services and Modules never include Game (the rope game is a
library of its own, outside the installed libvexa).
A detail/ folder is private to the folder that holds it: only files of that
folder include it, and a header outside a detail/ folder never does (the
installed package leaves detail/ out).
"""
import re
import sys
from pathlib import Path

SOURCE_FOLDERS = ("Engine", "Helpers", "Framework", "Services", "Game", "Modules", "App")

# (files the rule covers, includes they may not use, what the rule says)
RULES = [
    (r"Engine/", r"(App|Game|Modules|Services|Framework|Helpers)/", "the engine knows nothing of Vexa"),
    (r"Engine/Math/", r"(?!Engine/Math/)", "Engine/Math includes only itself"),
    (r"Engine/Core/", r"Engine/(?!Core/|Math/)", "Engine/Core includes only itself and Engine/Math"),
    (r"Helpers/", r"(App|Game|Modules|Services|Framework)/", "Helpers sit below Framework and Services"),
    (r"Framework/", r"(App|Game|Modules)/", "Framework never includes Game, Modules or App"),
    (r"Services/", r"(App|Game)/", "Services never include Game or App"),
    (r"Modules/", r"Game/", "Modules never include Game (the rope game is not part of libvexa)"),
    (r"(Game|Modules)/", r"App/", "Game and Modules never include App"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def upward_includes(root):
    for folder in SOURCE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            name = path.relative_to(root).as_posix()
            rules = [(re.compile(banned), why) for scope, banned, why in RULES if re.match(scope, name)]
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, text in enumerate(lines, 1):
                found = INCLUDE.match(text)
                if not found:
                    continue
                included = found.group(1)
                for banned, why in rules:
                    if banned.match(included):
                        yield f"{name}:{number}: {included}  ({why})"
                if "/detail/" in included:
                    owner = included.split("/detail/")[0]
                    if not name.startswith(owner + "/"):
                        yield f"{name}:{number}: {included}  (a detail/ folder is private to {owner})"
                    elif name.endswith(".h") and "/detail/" not in name:
                        yield f"{name}:{number}: {included}  (a public header never includes a detail/ header)"


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    found = list(upward_includes(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) run up a layer; the layers are listed in scripts/check-layers.py",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
