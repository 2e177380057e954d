"""Our own C++ sources, as the tree's checks walk them: every header and source file outside the
build folders, vendored code and hidden folders, in a fixed order."""

import os

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
# Folders that hold no source of ours.
SKIP_DIRS = {".git", "build", "node_modules", "third_party"}


def sources(root):
    """Paths of our sources under root, relative to it and with forward slashes."""
    for directory, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
