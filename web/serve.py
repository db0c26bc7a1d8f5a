#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 and prints its address.

    web/serve.py DIR [PORT]     PORT 0 (the default 8080 when free) picks a free one

The .wasm files go out as application/wasm, which browsers need to compile them as they load.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def end_headers(self):
        # Always the build just made, never a stale copy from the browser's cache.
        self.send_header("Cache-Control", "no-store")
        # Pages of other local ports may read it (the page test serves its downloads so).
        self.send_header("Access-Control-Allow-Origin", "*")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    root = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=root)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    try:
        sys.stdout.write(f"noughts: the game is at http://127.0.0.1:{server.server_address[1]}/\n")
        sys.stdout.flush()
    except BrokenPipeError:
        pass  # whoever started it stopped listening; it serves on all the same
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
