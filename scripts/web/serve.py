#!/usr/bin/env python3
"""Serves the page on 127.0.0.1 for a person to open. Usage: serve.py DIST [PORT]"""
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        if not getattr(self.server, "quiet", False):
            super().log_message(*args)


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
