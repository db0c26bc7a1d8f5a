#!/usr/bin/env python3
"""A promotion server to try the cross-promotion with, on 127.0.0.1 only.

    ./run.sh promo-demo [PORT]        (default 8765)

It answers every catalogue request (remote_config/conf/<package id>.conf) with one promoted
game, and serves that game's icon and poster, drawn here as PNG files. Start the game against it:

    noughts play --online-params scripts/promo-params.json --promo-url http://127.0.0.1:PORT/
"""
import http.server
import json
import struct
import sys
import zlib

WIDTH, HEIGHT = 540, 810

CATALOGUE = json.dumps({
    "show": "true",
    "icon": ["icon1.png"],
    "app": [{
        "portrait_pic": ["poster1.png"],
        "lanscape_pic": ["poster1.png"],
        "url": "https://example.org/store?id=org.noughts.other",
        "priority": 1,
        "id": "org.noughts.other",
    }],
}).encode()


def png(width, height, pixel):
    """PNG bytes of an RGB picture; pixel(x, y) gives (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def poster(x, y):
    """A sky, a white board, a blue nought and a red cross."""
    t = y / HEIGHT
    sky = (int(59 + 68 * t), int(125 + 53 * t), int(216 + 22 * t))
    if 70 <= x < 470 and 230 <= y < 630:
        dx, dy = x - 190, y - 350
        if 48 * 48 <= dx * dx + dy * dy <= 92 * 92:
            return (59, 125, 216)
        u, v = x - 290, y - 450
        if 0 <= u <= 130 and 0 <= v <= 130 and (abs(u - v) < 17 or abs(u + v - 130) < 17):
            return (224, 86, 75)
        return (255, 255, 255)
    if 120 <= x < 420 and 690 <= y < 760:
        return (242, 180, 65)
    return sky


class Handler(http.server.BaseHTTPRequestHandler):
    picture = png(WIDTH, HEIGHT, poster)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path.startswith("/remote_config/conf/") and path.endswith(".conf"):
            self.answer(CATALOGUE, "application/json")
        elif path in ("/remote_config/icon/icon1.png", "/remote_config/pic/poster1.png"):
            self.answer(self.picture, "image/png")
        else:
            self.send_error(404)

    def answer(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8765
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    except OSError as error:
        sys.exit(f"promo-demo: cannot listen on 127.0.0.1:{port}: {error.strerror}")
    print(f"promo-demo: serving a sample catalogue on http://127.0.0.1:{port}/", flush=True)
    print("  noughts play --online-params scripts/promo-params.json "
          f"--promo-url http://127.0.0.1:{port}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
