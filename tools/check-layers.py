#!/usr/bin/env python3
"""Fails when a source file includes a folder it may not (one above its own layer, or a sibling),
or a library includes a header of one of our libraries that it does not link.

The layer order is the one in ARCHITECTURE.md; keep the two in step. Run from anywhere:
    python3 tools/check-layers.py [ROOT]
Prints one line per offending include (file:line) and exits 1; exits 0 when the tree is clean.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from source_files import SOURCE_SUFFIXES, sources  # noqa: E402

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

# third_party/ holds vendored libraries: not ours, and outside the layers.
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


LINK_SKIP_DIRS = {".git", "build", "node_modules", "third_party", "tests", "bench", "fuzz"}
COMMAND = re.compile(r"\b(add_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
KEYWORDS = {"STATIC", "SHARED", "OBJECT", "INTERFACE", "PUBLIC", "PRIVATE", "MODULE", "EXCLUDE_FROM_ALL"}


def words(text):
    text = re.sub(r"#[^\n]*", "", text)  # CMake comments
    return [w for w in text.split() if w not in KEYWORDS]


# ---- the link check: a library includes only headers of libraries it links ----
#
# A library may include a header of another of our libraries only when it links it, directly or
# through the libraries it links (a program that links both would otherwise hide the missing
# edge). It reads add_library(NAME ...) with its sources and target_link_libraries(NAME ...) in
# every CMakeLists.txt outside tests/, bench/, fuzz/ and third_party/. A header belongs to the
# library that compiles the .cpp beside it; a header without one (plain structs, ids, inline
# math) belongs to none, since including it needs no link.


def read_targets(root):
    """{library: set of source paths}, {library: set of linked names}."""
    sources, links = {}, {}
    for directory, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in LINK_SKIP_DIRS and not d.startswith("."))
        if "CMakeLists.txt" not in files:
            continue
        folder = os.path.relpath(directory, root).replace(os.sep, "/")
        with open(os.path.join(directory, "CMakeLists.txt"), encoding="utf-8") as text:
            content = text.read()
        for command, body in COMMAND.findall(content):
            parts = words(body)
            if not parts:
                continue
            name, rest = parts[0], parts[1:]
            if command == "add_library":
                files_here = set()
                for item in rest:
                    if "$" in item or not item.endswith(SOURCE_SUFFIXES):
                        continue
                    path = os.path.normpath(os.path.join(folder, item)).replace(os.sep, "/")
                    files_here.add(path)
                sources.setdefault(name, set()).update(files_here)
            else:
                links.setdefault(name, set()).update(r for r in rest if "$" not in r)
    return sources, links


def owners(root, sources):
    """{repo file: library} for sources and the headers beside them."""
    owner = {}
    for library, files in sources.items():
        for path in files:
            owner[path] = library
    for directory, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in LINK_SKIP_DIRS and not d.startswith("."))
        folder = os.path.relpath(directory, root).replace(os.sep, "/")
        for name in files:
            if not name.endswith((".h", ".hpp", ".inl")):
                continue
            path = f"{folder}/{name}" if folder != "." else name
            stem = os.path.splitext(path)[0]
            # A header with no source of its own (math.h, ids, plain structs) needs no link.
            for suffix in (".cpp", ".cc"):
                if stem + suffix in owner:
                    owner[path] = owner[stem + suffix]
                    break
    return owner


def reach(library, links, sources):
    """Every library of ours that `library` links, directly or through another."""
    seen, todo = set(), [library]
    while todo:
        for other in links.get(todo.pop(), ()):
            if other in sources and other not in seen:
                seen.add(other)
                todo.append(other)
    return seen


def check_links(root):
    sources, links = read_targets(root)
    owner = owners(root, sources)
    problems = []
    for path in sorted(owner):
        library = owner[path]
        linked = None
        try:
            text = open(os.path.join(root, path), encoding="utf-8", errors="replace")
        except OSError:
            continue
        with text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                other = owner.get(included_path(root, path, match.group(1)))
                if other is None or other == library:
                    continue
                if linked is None:
                    linked = reach(library, links, sources)
                if other not in linked:
                    problems.append(f'{path}:{number}: includes "{match.group(1)}" of {other}, '
                                    f'which {library} does not link')
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    problems = check(root)
    unlinked = check_links(root)
    for problem in problems + unlinked:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) cross the layers the wrong way", file=sys.stderr)
    if unlinked:
        print(f"check-layers: {len(unlinked)} include(s) of a library that is not linked", file=sys.stderr)
    if problems or unlinked:
        return 1
    print("check-layers: every include keeps to the layer map and is of a library its target links")
    return 0


if __name__ == "__main__":
    sys.exit(main())
