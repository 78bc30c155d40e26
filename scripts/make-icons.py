#!/usr/bin/env python3
"""Draws the browser build's app icons into web/icons/: a sheet of pasta squares in the
game's colours with a knife cutting across, on the machine's warm yellow.

Usage: scripts/make-icons.py [output folder]
"""

import math
import struct
import sys
import zlib
from pathlib import Path

BACKGROUND_TOP = (246, 206, 110)
BACKGROUND_BOTTOM = (226, 160, 60)
SHEETS = [  # a 3 x 3 corner of a picture, as pasta sheets
    [(232, 72, 60), (245, 238, 224), (90, 170, 80)],
    [(245, 238, 224), (250, 200, 40), (232, 72, 60)],
    [(90, 170, 80), (232, 72, 60), (245, 238, 224)],
]
BLADE = (214, 222, 230)
BLADE_EDGE = (120, 130, 142)
SHADOW = (150, 96, 30)


def rounded_box(x, y, x0, y0, x1, y1, radius):
    """Signed distance from (x, y) to a rounded box: negative inside."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(dx, 0), max(dy, 0))
    return outside + min(max(dx, dy), 0) - radius


def colour_at(x, y, maskable):
    """The icon's colour at (x, y) in 0..1 units, or None where it is transparent."""
    if not maskable and rounded_box(x, y, 0, 0, 1, 1, 0.2) > 0:
        return None
    t = y
    colour = tuple(a + (b - a) * t for a, b in zip(BACKGROUND_TOP, BACKGROUND_BOTTOM))
    inset = 0.2 if maskable else 0.14
    size = (1 - 2 * inset) / 3
    gap = size * 0.12
    for row in range(3):
        for column in range(3):
            x0 = inset + column * size + gap / 2
            y0 = inset + row * size + gap / 2
            box = (x0, y0, x0 + size - gap, y0 + size - gap)
            if rounded_box(x - 0.012, y - 0.018, *box, size * 0.18) < 0:
                colour = SHADOW
            if rounded_box(x, y, *box, size * 0.18) < 0:
                colour = SHEETS[row][column]
    # The knife: a blade along the diagonal from lower left to upper right.
    along = (x - y) / math.sqrt(2)
    across = (x + y - 1.05) / math.sqrt(2)
    if abs(along) < 0.36 and abs(across) < 0.035:
        colour = BLADE_EDGE if across > 0.018 else BLADE
    return colour


def draw(size, maskable, samples=3):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size, maskable)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            if a > 0:
                row += bytes([round(r / a), round(g / a), round(b / a), round(255 * a / n)])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    data = zlib.compress(b"".join(rows), 9)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "web" / "icons")
    out.mkdir(parents=True, exist_ok=True)
    for name, size, maskable in [("icon-32", 32, False), ("icon-180", 180, True), ("icon-192", 192, False),
                                 ("icon-512", 512, False), ("icon-maskable-512", 512, True)]:
        write_png(out / f"{name}.png", size, draw(size, maskable))
        print(f"{out / name}.png")


if __name__ == "__main__":
    main()
