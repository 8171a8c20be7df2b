#!/usr/bin/env python3
"""Serves the page on 127.0.0.1 for a person to open, as a real static host does: a browser
that accepts gzip gets the page's text, code and data gzipped (made once per file and kept
while the file is unchanged), so what the server sends is what a visitor downloads.
Usage: serve.py DIST [PORT]"""
import functools
import gzip
import http.server
import io
import os
import sys
import threading

# Pictures and icons are compressed already; everything else is worth gzipping.
COMPRESSED_TYPES = (".js", ".wasm", ".data", ".html", ".webmanifest", ".json", ".css")


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}
    _gzipped = {}  # path -> (mtime, size, bytes)
    _lock = threading.Lock()

    def log_message(self, *args):
        # A test may keep the paths asked for (`server.asked`, a list it sets).
        asked = getattr(self.server, "asked", None)
        if asked is not None:
            asked.append(self.path.split("?")[0])
        if not getattr(self.server, "quiet", False):
            super().log_message(*args)

    def end_headers(self):
        # Every file may change with a new build; the service worker keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def gzipped(self, path):
        stat = os.stat(path)
        with self._lock:
            kept = self._gzipped.get(path)
            if kept and kept[:2] == (stat.st_mtime, stat.st_size):
                return kept[2]
        with open(path, "rb") as f:
            packed = gzip.compress(f.read(), 6)
        with self._lock:
            self._gzipped[path] = (stat.st_mtime, stat.st_size, packed)
        return packed

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or not path.endswith(COMPRESSED_TYPES) or not os.path.isfile(path) \
                or self.headers.get("Range"):
            return super().send_head()
        body = self.gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(os.stat(path).st_mtime)))
        self.end_headers()
        return io.BytesIO(body)


def server(folder, port=0, quiet=False):
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                            functools.partial(PageHandler, directory=folder))
    httpd.quiet = quiet
    return httpd


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    httpd = server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8080)
    print(f"Calvessa Lumivar on http://127.0.0.1:{httpd.server_address[1]}/ (Ctrl-C stops)")
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
