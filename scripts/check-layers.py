#!/usr/bin/env python3
"""Fails when an include under src/ runs from a lower layer to a higher one.

The layers, from the ground up; folders on one line share a layer and may include each other.
"""
import pathlib
import re
import sys

LAYERS = [
    ["text", "platform"],
    ["settings"],
    ["session"],
    ["console", "players", "teamspeak"],
    ["admin", "alerts", "history", "automation", "stats"],
    ["dialogs"],
    ["app", "cli"],
]
LEVEL = {room: level for level, rooms in enumerate(LAYERS) for room in rooms}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or len(path.relative_to(src).parts) < 2:
            continue
        room = path.relative_to(src).parts[0]
        if room not in LEVEL:
            problems.append(f"{path}: the folder {room} has no layer")
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if target not in LEVEL:
                continue
            if LEVEL[target] > LEVEL[room]:
                problems.append(f"{path}: includes {target}/ from a lower layer")
            elif {room, target} == {"app", "cli"}:
                problems.append(f"{path}: the program and the terminal client share no code")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
