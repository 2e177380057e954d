#!/usr/bin/env python3
"""Serves the web build's folder on loopback, as a static host should: each file's own type,
its precompressed .br or .gz copy when the browser takes that encoding, and a validator on
every answer, so a second ask for an unchanged file (the service worker's first copy of what
the page has just loaded) is a 304 and no second download.

serve.py [WEB_DIR] [--port N] [--log]   (port 0: any free port, printed on the first line;
--log prints "STATUS PATH" for every answer)
"""
import argparse
import http.server
import os
import sys
import threading

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".png": "image/png"}


LOG_LOCK = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    log = False

    def log_message(self, *args):
        pass

    def log_request(self, code="-", size="-"):
        if self.log:
            with LOG_LOCK:  # one whole line at a time from the server's threads
                sys.stdout.write(f"{int(code)} {self.path}\n")
                sys.stdout.flush()

    def do_HEAD(self):
        self.answer(with_body=False)

    def do_GET(self):
        self.answer(with_body=True)

    def answer(self, with_body):
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        name = "index.html" if name in ("", "/") else name.lstrip("/")
        path = os.path.realpath(os.path.join(self.root, name))
        if not path.startswith(os.path.realpath(self.root) + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        body_path, encoding = path, None
        for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
            if enc in accepted and os.path.isfile(path + suffix):
                body_path, encoding = path + suffix, enc
                break
        stat = os.stat(body_path)
        size = stat.st_size
        tag = f'"{stat.st_mtime_ns:x}-{size:x}-{encoding or "identity"}"'
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if with_body:
            with open(body_path, "rb") as f:
                while True:
                    piece = f.read(64 * 1024)
                    if not piece:
                        break
                    self.wfile.write(piece)


def main():
    parser = argparse.ArgumentParser(description="Serves the web build on 127.0.0.1.")
    parser.add_argument("web_dir", nargs="?", default="build/web")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--log", action="store_true", help="print every answer's status and path")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.web_dir, "index.html")):
        sys.exit(f"serve.py: {args.web_dir}: no index.html (build the web preset first)")
    Handler.root = args.web_dir
    Handler.log = args.log
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"serving {args.web_dir} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
