#!/usr/bin/env python3
"""Checks an editor log's undo and redo: edit_states.py LOG WALK_START [SAVED_FILE].
Each edit line ends "document <fingerprint>". Up to line WALK_START the edits (less those
undone) make the history; the lines after it must undo every edit, back to the first
document, then redo them all, and the last must be SAVED_FILE's bytes. Without SAVED_FILE it
prints how many edits the history holds."""
import sys


def fingerprint(data):
    h = 14695981039346656037  # FNV-1a, as the editor prints it
    for c in data:
        h = ((h ^ c) * 1099511628211) % 2**64
    return "%016x" % h


lines = [l.rstrip("\n") for l in open(sys.argv[1]) if "document " in l]
start = int(sys.argv[2])
all_lines = open(sys.argv[1]).read().splitlines()
before = [l for l in all_lines[:start] if "document " in l]
after = [l for l in all_lines[start:] if "document " in l]
history = []
for line in before:
    state = line.rsplit(" ", 1)[1]
    if line.startswith("undid"):
        history.pop()
        assert history[-1] == state, "an undo in the middle did not go back to the state before: " + line
    else:
        history.append(state)
if len(sys.argv) < 4:
    print(len(history) - 1)
    sys.exit(0)
walked = [l.rsplit(" ", 1)[1] for l in after]
expected = history[-2::-1] + history[1:]
if walked != expected:
    sys.exit("undo and redo did not walk the same states:\n  expected %s\n  walked   %s" % (expected, walked))
saved = fingerprint(open(sys.argv[3], "rb").read())
if saved != history[-1]:
    sys.exit("the last state is not the saved file's bytes")
