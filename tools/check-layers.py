#!/usr/bin/env python3
"""Fails when a source file includes a folder it may not: one above its own layer, or a sibling.

The layer order is the one in ARCHITECTURE.md; keep the two in step. Run from anywhere:
    python3 tools/check-layers.py [ROOT]
Prints one line per offending include (file:line) and exits 1; exits 0 when the tree is clean.
"""

import os
import re
import sys

# Lowest first. A folder may include its own layer and every layer below it; folders in one
# entry are siblings and may not include each other. A folder belongs to the longest prefix
# listed, so app/level_run/ sits below the rest of app/.
LAYERS = [
    ["engine"],
    ["services"],
    ["vocabulary"],
    ["mechanisms"],
    ["core"],
    ["analytics"],
    ["ads"],
    ["hints", "authoring"],
    ["ui"],
    ["app/level_run"],
    ["app"],
]

# Programs and checks around the game: they may include anything, and nothing includes them.
TOP = ["tests", "bench", "fuzz", "tools"]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
# third_party/ holds vendored libraries: not ours, and outside the layers.
SKIP_DIRS = {".git", "build", "node_modules", "third_party"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_rank():
    ranks = {}
    for rank, folders in enumerate(LAYERS):
        for folder in folders:
            ranks[folder] = (rank, folder)
    for folder in TOP:
        ranks[folder] = (len(LAYERS), folder)
    return ranks


RANKS = folder_rank()


def place(path):
    """(rank, folder) of a path relative to the root, or None when no folder of the map holds it."""
    best = None
    for folder, value in RANKS.items():
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[1]):
                best = value
    return best


def sources(root):
    for directory, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def included_path(root, source, target):
    """The include as a path from the root: beside the including file first, as the compiler looks."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), target)).replace(os.sep, "/")
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return os.path.normpath(target).replace(os.sep, "/")


def check(root):
    problems = []
    for source in sources(root):
        own = place(source)
        if own is None:
            problems.append(f"{source}:1: folder is not in the layer map (tools/check-layers.py, ARCHITECTURE.md)")
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = included_path(root, source, match.group(1))
                other = place(target)
                if other is None or other[1] == own[1]:
                    continue  # a library's header, or the same folder
                if other[0] > own[0]:
                    problems.append(f'{source}:{number}: includes "{match.group(1)}": {own[1]}/ may not include {other[1]}/, a layer above it')
                elif other[0] == own[0] and own[0] < len(LAYERS):
                    problems.append(f'{source}:{number}: includes "{match.group(1)}": {own[1]}/ and {other[1]}/ are siblings')
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems = check(os.path.abspath(root))
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) cross the layers the wrong way", file=sys.stderr)
        return 1
    print("check-layers: every include keeps to the layer map")
    return 0


if __name__ == "__main__":
    sys.exit(main())
