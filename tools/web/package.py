#!/usr/bin/env python3
"""Finishes the web build's folder after the game is linked: the size list the page's loading
bar counts against (with the build's hash), the service worker with its cache named by that
hash, and a
.gz (and .br, with the brotli tool) beside every file the page fetches.

package.py WEB_DIR SW_TEMPLATE
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# What the first start fetches, counted by the loading bar.
FIRST_START = ["brikolt.js", "brikolt.wasm", "brikolt.data"]
# Everything the service worker keeps for playing offline.
CACHED = ["index.html", "manifest.webmanifest", "sizes.json", "icon-192.png", "icon-512.png",
          "favicon.png"] + FIRST_START


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: package.py WEB_DIR SW_TEMPLATE")
    web, template = sys.argv[1], sys.argv[2]
    for name in CACHED:
        if name != "sizes.json" and not os.path.isfile(os.path.join(web, name)):
            sys.exit(f"package.py: {os.path.join(web, name)}: missing")
    # The build's hash names the offline cache; the size list carries it to the page, which
    # puts the files it has just loaded there itself.
    build = hashlib.sha256()
    for name in CACHED:
        if name == "sizes.json":
            continue
        with open(os.path.join(web, name), "rb") as f:
            build.update(name.encode() + b"\0" + f.read())
    version = build.hexdigest()[:16]
    sizes = {name: os.path.getsize(os.path.join(web, name)) for name in FIRST_START}
    listing = {"build": version, "sizes": sizes}
    write_if_changed(os.path.join(web, "sizes.json"), json.dumps(listing, sort_keys=True).encode() + b"\n")

    with open(template, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@BUILD@", version).replace("@FILES@", json.dumps(CACHED))
    write_if_changed(os.path.join(web, "sw.js"), worker.encode())

    brotli = shutil.which("brotli")
    for name in CACHED + ["sw.js"]:
        path = os.path.join(web, name)
        with open(path, "rb") as f:
            data = f.read()
        # mtime 0: the same file makes the same .gz.
        write_if_changed(path + ".gz", gzip.compress(data, compresslevel=9, mtime=0))
        if brotli:
            subprocess.run([brotli, "-f", "-q", "11", "-o", path + ".br", path], check=True)


if __name__ == "__main__":
    main()
