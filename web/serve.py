#!/usr/bin/env python3
"""Serves the browser build's static site (web/make-site.py makes it) as a real static host would.

    web/serve.py SITE_DIR [PORT] [--host HOST | --lan]

PORT: without one, 8080 or a free port when that is taken; 0 picks a free one; a port given
and taken is an error. --host 0.0.0.0 (or --lan) serves the local network too and prints the
addresses a phone on it types. Prints the address on its first line.

What it sends: the precompressed copy (.br, else .gz) that the browser accepts, with Vary;
an ETag for every file, answered with 304 when the browser has it; content-hashed files
cached for good, everything else (the page, the service worker, the manifest) revalidated on
every load. Only GET and HEAD of files under SITE_DIR.
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import re
import socket
import subprocess
import sys
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".ico": "image/x-icon", ".json": "application/json", ".txt": "text/plain; charset=utf-8",
         ".conf": "text/plain; charset=utf-8"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


def accepted_encodings(header):
    """The content codings the Accept-Encoding header allows (q=0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        m = re.search(r"q=([0-9.]+)", params)
        if m:
            try:
                q = float(m.group(1))
            except ValueError:
                q = 0.0
        if name and q > 0:
            allowed.add(name.strip().lower())
    return allowed


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def file_for(self, url_path):
        """The file under root for a URL path, or None: no '..', no hidden names."""
        parts = [p for p in urllib.parse.unquote(url_path).split("/") if p]
        if any(p.startswith(".") or "\\" in p or "\0" in p for p in parts):
            return None
        path = os.path.join(self.root, *parts)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        real_root = os.path.realpath(self.root)
        if not os.path.realpath(path).startswith(real_root + os.sep):
            return None
        return path if os.path.isfile(path) else None

    def answer(self, body):
        url_path = urllib.parse.urlsplit(self.path).path
        path = self.file_for(url_path)
        if path is None:
            self.send_error(404, "Not found")
            return
        name = os.path.basename(path)
        encoding = None
        sent = path
        if not name.endswith((".png", ".ico")):
            allowed = accepted_encodings(self.headers.get("Accept-Encoding"))
            for coding, ext in (("br", ".br"), ("gzip", ".gz")):
                if coding in allowed and os.path.isfile(path + ext):
                    encoding, sent = coding, path + ext
                    break
        stat = os.stat(sent)
        tag = hashlib.sha1(f"{sent}:{stat.st_size}:{stat.st_mtime_ns}".encode()).hexdigest()[:20]
        etag = f'"{tag}"'
        if HASHED.search(name):
            cache = "public, max-age=31536000, immutable"
        else:
            cache = "no-cache"  # kept, but asked about on every use
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.common_headers(etag, cache, name)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.common_headers(etag, cache, name)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        if body:
            with open(sent, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def common_headers(self, etag, cache, name):
        self.send_header("ETag", etag)
        self.send_header("Cache-Control", cache)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        # Pages of other local ports may read it (the page test serves its downloads so).
        self.send_header("Access-Control-Allow-Origin", "*")
        if name == "sw.js":
            self.send_header("Service-Worker-Allowed", "./")

    def log_message(self, format, *args):
        pass


def lan_addresses():
    """This machine's IPv4 addresses other than loopback, as the system lists them."""
    found = []
    try:
        out = subprocess.run(["ip", "-4", "-o", "addr", "show", "scope", "global"],
                             capture_output=True, text=True, timeout=5).stdout
        found = re.findall(r"inet (\d+\.\d+\.\d+\.\d+)/", out)
    except (OSError, subprocess.SubprocessError):
        pass
    if not found:
        try:
            found = sorted({info[4][0] for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)
                            if not info[4][0].startswith("127.")})
        except OSError:
            pass
    return found


def say(line):
    try:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()
    except BrokenPipeError:
        pass  # whoever started it stopped listening; it serves on all the same


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build's static site.")
    parser.add_argument("root", metavar="SITE_DIR")
    parser.add_argument("port", metavar="PORT", nargs="?", type=int)
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--host", default="127.0.0.1")
    where.add_argument("--lan", action="store_const", const="0.0.0.0", dest="host")
    o = parser.parse_args()
    if not os.path.isdir(o.root):
        sys.exit(f"serve: there is no folder {o.root} to serve")
    Handler.root = o.root
    server_class = http.server.ThreadingHTTPServer
    try:
        server = server_class((o.host, 8080 if o.port is None else o.port), Handler)
    except OSError as e:
        if o.port is not None:
            sys.exit(f"serve: cannot serve on {o.host} port {o.port}: {e.strerror}")
        server = server_class((o.host, 0), Handler)
    port = server.server_address[1]
    shown = "127.0.0.1" if o.host in ("0.0.0.0", "") else o.host
    say(f"noughts: the game is at http://{shown}:{port}/")
    if o.host in ("0.0.0.0", ""):
        addresses = lan_addresses()
        for a in addresses:
            say(f"noughts: a phone on this network types http://{a}:{port}/ "
                "(plain HTTP: it plays, but does not install or start offline)")
        if not addresses:
            say("noughts: this machine shows no network address besides loopback")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
