#!/usr/bin/env python3
"""Serves the web build's folder on loopback, as a static host should: each file's own type,
its precompressed .br or .gz copy when the browser takes that encoding, and no caching of
anything the service worker does not keep itself.

serve.py [WEB_DIR] [--port N]   (port 0: any free port, printed on the first line)
"""
import argparse
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".png": "image/png"}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."

    def log_message(self, *args):
        pass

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
        size = os.path.getsize(body_path)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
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
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.web_dir, "index.html")):
        sys.exit(f"serve.py: {args.web_dir}: no index.html (build the web preset first)")
    Handler.root = args.web_dir
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"serving {args.web_dir} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
