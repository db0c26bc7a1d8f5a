#!/usr/bin/env python3
"""Makes the browser build's static site: a folder any static host can serve.

    web/make-site.py BUILD_DIR WEB_DIR SITE_DIR

BUILD_DIR holds emscripten's noughts.js, noughts.wasm and noughts.data; WEB_DIR the page
(index.html) and the service worker (sw.js). SITE_DIR gets, afresh:
  index.html                 the page, naming this build's files
  noughts.<hash>.{js,wasm,data}   content-hashed: a new build has new names, so a browser
                             never mixes an old file with a new one, and each may be cached
                             for good
  sw.js                      the service worker, which keeps this build's files for starting
                             with no network (its version is the hash of all of them)
  manifest.webmanifest, icon-192.png, icon-512.png, favicon.ico   installing; the icons are
                             drawn here
  *.gz, *.br                 precompressed copies (.br when Debian's brotli is installed)
"""
import gzip
import hashlib
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

THEME = "#2f4858"     # the game's ink
SKY = (0xe8, 0xf0, 0xf7)
INK = (0x2f, 0x48, 0x58)
BLUE = (0x3b, 0x7d, 0xd8)
RED = (0xe0, 0x56, 0x4b)
NAME = "noughts"


def png(width, height, rgba_rows):
    """A PNG file of 8-bit RGBA rows (bytes each)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + row for row in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def icon(size):
    """The game's icon: an O and an X on the ink, inside the middle 80 % (the part every
    platform's mask keeps), edges anti-aliased by their distance to the pixel's centre."""
    s = float(size)
    stroke = 0.085 * s
    o_centre, o_radius = (0.30 * s, 0.5 * s), 0.15 * s
    x_centre, x_half = (0.715 * s, 0.5 * s), 0.13 * s
    x_arms = [(x_centre[0] - x_half, x_centre[1] - x_half, x_centre[0] + x_half, x_centre[1] + x_half),
              (x_centre[0] - x_half, x_centre[1] + x_half, x_centre[0] + x_half, x_centre[1] - x_half)]
    rows = []
    for y in range(size):
        row = bytearray()
        py = y + 0.5
        for x in range(size):
            px = x + 0.5
            colour = INK
            d = abs(math.hypot(px - o_centre[0], py - o_centre[1]) - o_radius) - stroke / 2
            cover = max(0.0, min(1.0, 0.5 - d))
            if cover > 0:
                colour = tuple(round(c * (1 - cover) + b * cover) for c, b in zip(colour, BLUE))
            d = min(segment_distance(px, py, *arm) for arm in x_arms) - stroke / 2
            cover = max(0.0, min(1.0, 0.5 - d))
            if cover > 0:
                colour = tuple(round(c * (1 - cover) + r * cover) for c, r in zip(colour, RED))
            row += bytes(colour) + b"\xff"
        rows.append(bytes(row))
    return png(size, size, rows)


def ico(png_bytes, size):
    """A .ico holding one PNG image."""
    return (struct.pack("<HHH", 0, 1, 1) +
            struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(png_bytes), 22) + png_bytes)


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def main():
    build_dir, web_dir, site = sys.argv[1:4]
    staging = site + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)

    def write(name, data):
        with open(os.path.join(staging, name), "wb") as f:
            f.write(data)

    versioned = {}
    for name in ("noughts.js", "noughts.wasm", "noughts.data"):
        with open(os.path.join(build_dir, name), "rb") as f:
            data = f.read()
        stem, ext = name.split(".")
        versioned[name] = f"{stem}.{digest(data)}.{ext}"
        write(versioned[name], data)

    icons = {192: icon(192), 512: icon(512)}
    for size, data in icons.items():
        write(f"icon-{size}.png", data)
    write("favicon.ico", ico(icon(32), 32))
    manifest = {
        "name": NAME, "short_name": NAME,
        "description": "Noughts and crosses on boards of 3x3 to 9x9",
        "start_url": "./", "scope": "./", "display": "standalone", "orientation": "portrait",
        "theme_color": THEME, "background_color": THEME,
        "icons": [{"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png",
                   "purpose": "any maskable"} for size in icons],
    }
    write("manifest.webmanifest", json.dumps(manifest, indent=1).encode())

    with open(os.path.join(web_dir, "index.html"), encoding="utf-8") as f:
        page = f.read()
    marker = "var buildFiles = {};"
    if marker not in page:
        sys.exit(f"make-site: {web_dir}/index.html lacks '{marker}'")
    page = page.replace(marker, f"var buildFiles = {json.dumps(versioned)};")
    write("index.html", page.encode())

    # The version covers every file the worker keeps, so any change installs a new worker.
    kept = ["./", "manifest.webmanifest", "favicon.ico"] + [f"icon-{s}.png" for s in icons] + \
        sorted(versioned.values())
    version = hashlib.sha256(b"".join(
        open(os.path.join(staging, "index.html" if n == "./" else n), "rb").read() for n in kept)).hexdigest()[:12]
    with open(os.path.join(web_dir, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace('"__VERSION__"', json.dumps(version)).replace("[/*FILES*/]", json.dumps(kept))
    write("sw.js", worker.encode())

    brotli = shutil.which("brotli")
    for name in sorted(os.listdir(staging)):
        if name.endswith((".png", ".ico")):
            continue  # compressed already
        path = os.path.join(staging, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, 9, mtime=0))
        if brotli:
            subprocess.run([brotli, "-q", "11", "-f", "-o", path + ".br", path], check=True)

    # The new site replaces the old one whole.
    old = site + ".old"
    shutil.rmtree(old, ignore_errors=True)
    if os.path.exists(site):
        os.rename(site, old)
    os.rename(staging, site)
    shutil.rmtree(old, ignore_errors=True)
    sizes = {n: os.path.getsize(os.path.join(site, n)) for n in versioned.values()}
    print("make-site: " + ", ".join(f"{n} {b // 1024} KiB" for n, b in sizes.items()) +
          f"; version {version}")


if __name__ == "__main__":
    main()
