#!/usr/bin/env python3
"""Fails when a function in our own C++ sources runs over 60 lines.

A function is counted from the first line of its signature to its closing brace. A function that
is a table of data (rows a reader scans, not steps to follow) is marked with the comment
`// function-length: table` on a line of its signature or just above it, and is not counted.
Run from anywhere:
    python3 tools/check-function-length.py [ROOT]        # fails on a long function
    python3 tools/check-function-length.py --list [ROOT] # every long function, allowed or not
Prints one line per long function (file:line) and exits 1; exits 0 when every function is short.

The scanner reads braces, not C++: it drops comments, strings, character literals and
preprocessor lines, then takes a brace at namespace or class level as a function body when the
text before it ends like a signature (a closing parenthesis and its qualifiers).
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from source_files import sources  # noqa: E402

LIMIT = 60
TABLE_MARK = "function-length: table"

# Long functions in folders being reworked elsewhere, as "path:Name". Each is to split; the check
# passes while it is listed, and says so once the function is short and the entry can go.
ALLOWED = {
    # Being reworked in their own folders now; each to split there.
    "engine/physics/collider2d.cpp:Collider2D::Rebuild": "to split",
    "engine/physics/collider_shapes.cpp:PolygonCollider2D::MakeShape": "to split",
    # Tests of those folders, long scenarios; to split into cases with their sources.
    "tests/core/undo_scenarios_test.cpp:TEST_F(GameFixture, UndoAndLateArrivalScenarios)": "to split",
    "tests/core/level/level_loader_test.cpp:TEST(LevelLoader, ReadsEveryField)": "to split",
    "tests/engine/find_components_test.cpp:TEST(FindComponents, AgreesWithAWalkOfTheSceneThroughEveryKindOfChange)":
        "to split",
    "tests/engine/render/surface_painter_test.cpp:TEST(SurfacePainterTest, OverlapsGiveTheFrameOfPaintingEachThingInTurn)":
        "to split",
    "tests/engine/ui/draw_test.cpp:TEST(UiDraw, ImagesFillTheirShapeAndTheirFillAmount)": "to split",
    "tests/engine/ui/text_textures_test.cpp:TEST(TextTextures, BlittedOntoTheRenderersSurfaceTheyLookAsCopiedFromATexture)":
        "to split",
    "tests/engine/ui/ui_layer_test.cpp:TEST(UiLayer, LaidInFillsAndCopiesItGivesBackEveryPixelItHolds)": "to split",
    "tests/engine/ui/ui_layer_test.cpp:TEST(UiLayer, RowsListedAgainInPlaceMatchTheLayerListedWhole)": "to split",
}

SCOPE_KEYWORDS = re.compile(r"^(?:template\s*<.*>\s*)?(?:inline\s+)?(?:(?:namespace|class|struct|union|enum)\b|extern\s*\"\"\s*$)", re.S)
SIGNATURE_END = re.compile(
    r"\)\s*(?:const\b|volatile\b|noexcept\b(?:\s*\([^()]*\))?|override\b|final\b|mutable\b|&&|&|\s)*"
    r"(?:->\s*[\w:<>,\s*&]+)?\s*(?:requires\b.*)?$", re.S)
# `Type::Type(args) : a_(x), b_` at the brace that opens the member initialiser `b_{...}`.
INITIALISER = re.compile(r"\)\s*(?:noexcept\s*)?:\s*(?:[\w:<>]+\s*(?:\([^;]*?\)|\{[^;]*?\})\s*,\s*)*[\w:<>]+\s*$", re.S)


def strip(text):
    """The text with comments, strings, character literals and preprocessor lines blanked out.

    Newlines are kept so line numbers hold, and a marker comment leaves `@` where it stood."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        line_start = False
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            if TABLE_MARK in text[i:end]:
                out.append("@")
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif c == '"' or (c == "R" and text.startswith('R"', i)):
            start = i
            word = re.search(r"(\w*)$", "".join(out[-8:])).group(1)
            if c == "R" or word.endswith("R"):
                if c == "R":
                    i += 1
                open_paren = text.find("(", i)
                delimiter = text[i + 1:open_paren]
                end = text.find(")" + delimiter + '"', open_paren)
                end = n if end < 0 else end + len(delimiter) + 2
            else:
                end = i + 1
                while end < n and text[end] not in '"\n':
                    end += 2 if text[end] == "\\" else 1
                end += 1
            out.append('""' + "\n" * text.count("\n", start, end))
            i = end
        elif c == "'":
            word = re.search(r"(\w*)$", "".join(out[-24:])).group(1)
            if word[:1].isdigit():
                i += 1  # a digit separator: 1'000'000
                continue
            end = i + 1
            while end < n and text[end] not in "'\n":
                end += 2 if text[end] == "\\" else 1
            out.append("''")
            i = end + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(text, open_at):
    """Index of the brace that closes the one at open_at."""
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text) - 1


def without_initialisers(header):
    """A constructor's header without its member initialisers: `A::A(int x) : x_(x)` gives `A::A(int x)`."""
    depth = 0
    for i, c in enumerate(header):
        if c in "(<[":
            depth += 1
        elif c in ")>]":
            depth -= 1
        elif c == ":" and depth == 0 and header[i - 1:i] != ":" and header[i + 1:i + 2] != ":":
            if re.search(r"\)\s*(?:noexcept\s*)?$", header[:i]):
                return header[:i]
    return header


def function_name(header):
    """The qualified name before the parameter list: `SceneRenderer::AddObject`, or `TEST(Suite, Name)`."""
    header = without_initialisers(header)
    test = re.match(r"^\s*(TEST\w*)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)", header)
    if test:
        return f"{test.group(1)}({test.group(2)}, {test.group(3)})"
    depth = 0
    close = header.rstrip().rfind(")")
    for i in range(close, -1, -1):
        if header[i] == ")":
            depth += 1
        elif header[i] == "(":
            depth -= 1
            if depth == 0:
                before = header[:i].rstrip()
                operator = re.search(r"((?:[\w~]+::)*operator\s*(?:\(\)|\S+))$", before)
                if operator:
                    return re.sub(r"\s+", "", operator.group(1))
                name = re.search(r"((?:[\w~]+(?:<[^<>]*>)?::)*[\w~]+)$", before)
                return name.group(1) if name else "?"
    return "?"


def functions(text):
    """(name, first line, last line, marked as a table) of every function body in stripped text."""
    found = []
    line_of = lambda index: text.count("\n", 0, index) + 1

    def scan(begin, end):
        header_start = begin
        parens = 0
        i = begin
        while i < end:
            c = text[i]
            if c == "(":
                parens += 1
            elif c == ")":
                parens -= 1
            elif c == "{" and parens > 0:
                i = matching(text, i)  # a default argument's braces: the header goes on
            elif c in ";}":
                header_start = i + 1
            elif c == "{":
                header = text[header_start:i]
                # Drop attributes and leading labels such as `public:` from the header.
                body = re.sub(r"^\s*(?:(?:public|private|protected)\s*:\s*)*", "", header)
                close = matching(text, i)
                stripped = body.strip().replace("@", "")
                if INITIALISER.search(stripped):
                    i = close + 1  # a member initialiser: the header goes on
                    continue
                if SCOPE_KEYWORDS.match(stripped) and not re.match(r"^enum\b", stripped):
                    scan(i + 1, close)
                elif "(" in stripped and SIGNATURE_END.search(without_initialisers(stripped)) \
                        and not re.search(r"=\s*$", stripped) and not re.search(r"=\s*\[", stripped):
                    lead = len(body) - len(body.lstrip(" \t\n@"))
                    first = line_of(header_start + (len(header) - len(body)) + lead)
                    marked = "@" in header or "@" in text[i:close]
                    found.append((function_name(stripped), first, line_of(close), marked))
                i = close
                header_start = close + 1
            i += 1

    scan(0, len(text))
    return found




def long_functions(root):
    """(path, line, name, length) of every unmarked function over the limit."""
    result = []
    for source in sources(root):
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as file:
            text = strip(file.read())
        for name, first, last, marked in functions(text):
            length = last - first + 1
            if length > LIMIT and not marked:
                result.append((source, first, name, length))
    return result


def main(argv):
    listing = "--list" in argv
    argv = [a for a in argv if a != "--list"]
    root = argv[0] if argv else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = long_functions(os.path.abspath(root))
    problems = 0
    seen = set()
    for source, line, name, length in found:
        key = f"{source}:{name}"
        seen.add(key)
        if key in ALLOWED:
            if listing:
                print(f"{source}:{line}: {name} is {length} lines (allowed: {ALLOWED[key]})")
            continue
        problems += 1
        print(f"{source}:{line}: {name} is {length} lines, over {LIMIT}")
    for key in sorted(set(ALLOWED) - seen):
        print(f"check-function-length: {key} is no longer over {LIMIT} lines; its entry can go", file=sys.stderr)
    if problems:
        print(f"check-function-length: {problems} function(s) over {LIMIT} lines", file=sys.stderr)
        return 1
    waiting = len(seen & set(ALLOWED))
    print(f"check-function-length: every function is {LIMIT} lines or fewer"
          + (f", but {waiting} listed to split (--list names them)" if waiting else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
