#!/usr/bin/env python3
"""Turns the text drawings in assets/pictures/src into the 15 x 15 PNG pictures of the
pasta grid, one per throwable object.

A drawing is a palette and a grid:

    # comment lines start with a hash
    . ffffff        one character and its colour, as rrggbb or rrggbbaa
    K e9b52c

    ...............  then 15 lines of 15 characters, the top row first

The grid lays a picture's left column at the right-hand side of the play view, so each row
is written to the file mirrored: the drawing is what the player sees. White (ffffff) is the
background, which the game replaces by the machine's colour.

Usage: scripts/make-pictures.py [source folder] [output folder]
"""

import struct
import sys
import zlib
from pathlib import Path

SIZE = 15


class DrawingError(Exception):
    pass


def parse_colour(text, where):
    text = text.lower()
    if len(text) not in (6, 8) or any(c not in "0123456789abcdef" for c in text):
        raise DrawingError(f"{where}: colour '{text}' is not rrggbb or rrggbbaa")
    values = [int(text[i:i + 2], 16) for i in range(0, len(text), 2)]
    return tuple(values) if len(values) == 4 else tuple(values) + (255,)


def read_drawing(path):
    palette = {}
    rows = []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        where = f"{path}:{number}"
        line = raw.rstrip()
        if not line or line.startswith("#"):
            continue
        parts = line.split()
        if not rows and len(parts) == 2 and len(parts[0]) == 1:
            palette[parts[0]] = parse_colour(parts[1], where)
            continue
        if len(line) != SIZE:
            raise DrawingError(f"{where}: a row needs {SIZE} characters, this one has {len(line)}")
        unknown = sorted(set(line) - set(palette))
        if unknown:
            raise DrawingError(f"{where}: no colour for {' '.join(unknown)}")
        rows.append([palette[c] for c in line])
    if len(rows) != SIZE:
        raise DrawingError(f"{path}: needs {SIZE} rows, found {len(rows)}")
    return rows


def png_bytes(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for pixel in row:
            raw.extend(pixel)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def main(argv):
    root = Path(__file__).resolve().parent.parent
    source = Path(argv[1]) if len(argv) > 1 else root / "assets" / "pictures" / "src"
    output = Path(argv[2]) if len(argv) > 2 else root / "assets" / "pictures"
    drawings = sorted(source.glob("*.txt"))
    if not drawings:
        print(f"no drawings in {source}", file=sys.stderr)
        return 1
    output.mkdir(parents=True, exist_ok=True)
    try:
        for drawing in drawings:
            rows = read_drawing(drawing)
            mirrored = [list(reversed(row)) for row in rows]
            target = output / (drawing.stem + ".png")
            target.write_bytes(png_bytes(mirrored))
            print(f"{drawing.name} -> {target.name}")
    except DrawingError as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
