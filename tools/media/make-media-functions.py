#!/usr/bin/env python3
"""Writes engine/media/media_functions.cpp: one forwarding definition for every SDL2, SDL2_mixer,
SDL2_ttf, SDL2_image and fontconfig function the game calls, so the program names none of those
libraries at link time and opens them on the first call (a headless run never does).

usage: tools/media/make-media-functions.py [NEW_FUNCTION...]
It keeps the functions the file already has, adds the new ones (a link error names a function the
code calls and the file lacks), reads their declarations from the installed headers through the C
preprocessor, and rewrites the file through clang-format."""

import pathlib
import re
import subprocess
import sys

OUTPUT = pathlib.Path(__file__).resolve().parents[2] / "engine" / "media" / "media_functions.cpp"

LIBRARIES = [  # (prefix, what MediaLibrary opens)
    ("SDL_", "Sdl"),
    ("Mix_", "Mixer"),
    ("TTF_", "Ttf"),
    ("IMG_", "Image"),
    ("Fc", "Fontconfig"),
]

HEADERS = "#include <SDL.h>\n#include <SDL_mixer.h>\n#include <SDL_ttf.h>\n#include <SDL_image.h>\n#include <fontconfig/fontconfig.h>\n"


def preprocessed():
    flags = subprocess.run(["pkg-config", "--cflags", "sdl2", "SDL2_mixer", "SDL2_ttf", "SDL2_image", "fontconfig"],
                           capture_output=True, text=True, check=True).stdout.split()
    text = subprocess.run(["cc", "-E", "-P", *flags, "-"], input=HEADERS, capture_output=True, text=True,
                          check=True).stdout
    text = re.sub(r"__attribute__\s*\(\((?:[^()]|\([^()]*\))*\)\)", " ", text)
    return re.sub(r"\s+", " ", text)


def split_parameters(text):
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch == "," and depth == 0:
            parts.append(current.strip())
            current = ""
            continue
        depth += ch in "(["
        depth -= ch in ")]"
        current += ch
    if current.strip():
        parts.append(current.strip())
    return parts


def parameter_name(parameter):
    # The last identifier outside a function-pointer's own parameter list.
    pointer = re.match(r".*\(\s*\*\s*(\w+)\s*\)", parameter)
    if pointer:
        return pointer.group(1)
    names = re.findall(r"[A-Za-z_]\w*", parameter)
    return names[-1] if names else None


def main(names):
    text = preprocessed()
    out = ["// Written by tools/media/make-media-functions.py from the installed headers; run it again to",
           "// add a function. Each definition stands in for the library's own and opens that library",
           "// on its first call.", "",
           "#include <SDL.h>", "#include <SDL_image.h>", "#include <SDL_mixer.h>", "#include <SDL_ttf.h>",
           "#include <fontconfig/fontconfig.h>", "", '#include "engine/media/media_library.h"', "",
           "using Engine::MediaLibrary;", "", 'extern "C" {', ""]
    for name in sorted(set(names)):
        library = next(lib for prefix, lib in LIBRARIES if name.startswith(prefix))
        match = re.search(r"(?:^|[;}])\s*(?:extern\s+)?([^;{}()]*?)\b" + name + r"\s*\(((?:[^()]|\((?:[^()]|\([^()]*\))*\))*)\)\s*;",
                          text)
        if not match:
            sys.exit(f"make-media-functions: no declaration of {name} in the headers")
        result = match.group(1).strip()
        parameters = match.group(2).strip()
        parts = [] if parameters in ("", "void") else split_parameters(parameters)
        if any(p == "..." for p in parts):
            sys.exit(f"make-media-functions: {name} takes a variable argument list; call it another way")
        arguments = []
        for p in parts:
            n = parameter_name(p)
            if n is None or n in ("int", "char", "void", "float", "double", "Uint8", "Uint16", "Uint32", "Sint32",
                                  "Uint64", "size_t", "FcChar8", "FcBool"):
                sys.exit(f"make-media-functions: a parameter of {name} has no name: {p}")
            arguments.append(n)
        call = f"call({', '.join(arguments)});"
        out += [f"{result} {name}({parameters}) {{",
                "    static const auto call =",
                f"        MediaLibrary::Find<decltype(&::{name})>(MediaLibrary::{library}, \"{name}\");",
                "    " + (call if result == "void" else "return " + call), "}", ""]
    out += ['}  // extern "C"', ""]
    OUTPUT.write_text("\n".join(out))
    subprocess.run(["clang-format", "-i", str(OUTPUT)], check=True)


if __name__ == "__main__":
    known = re.findall(r"decltype\(&::(\w+)\)", OUTPUT.read_text()) if OUTPUT.exists() else []
    main(known + sys.argv[1:])
