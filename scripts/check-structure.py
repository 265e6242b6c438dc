#!/usr/bin/env python3
"""Fails on an include that runs up the folder stack of src/, and on a write of the game status or mode
outside the game flow."""
import pathlib
import re
import sys

STACK = ["engine", "frame", "data", "presentation", "services", "gameplay", "ui", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/')
STATUS_WRITE = re.compile(r'\b(gameplayStatus|gameMode)\s*=[^=]')

root = pathlib.Path(__file__).resolve().parent.parent / "src"
faults = []
for path in sorted(root.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    rel = path.relative_to(root)
    here = rel.parts[0]
    if here not in STACK:
        continue
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        m = INCLUDE.match(line)
        if m and m.group(1) in STACK and STACK.index(m.group(1)) > STACK.index(here):
            faults.append(f"src/{rel}:{number}: {here} includes {m.group(1)}, which sits above it")
        if STATUS_WRITE.search(line) and not str(rel).startswith("gameplay/flow/"):
            faults.append(f"src/{rel}:{number}: only the game flow writes the game status and mode")

for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
