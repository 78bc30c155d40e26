"""Writes PNG files in every form the format allows (and some it does not), for the sweep's
picture cases: any colour type and bit depth, palettes, transparency, Adam7 interlacing,
every row filter, and chunks written exactly as given so broken files can be made on purpose.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"

GREY, RGB, PALETTE, GREY_ALPHA, RGBA = 0, 2, 3, 4, 6
CHANNELS = {GREY: 1, RGB: 3, PALETTE: 1, GREY_ALPHA: 2, RGBA: 4}

# Adam7: (first column, first row, column step, row step) of each pass.
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data, crc=None):
    body = kind + data
    if crc is None:
        crc = zlib.crc32(body) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + body + struct.pack(">I", crc)


def ihdr(width, height, bit_depth=8, colour_type=RGBA, compression=0, filter_method=0, interlace=0):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, compression,
                                      filter_method, interlace))


def chunks_of(data):
    """The (type, data) chunks of a PNG file, trusting its lengths."""
    at = len(SIGNATURE)
    while at + 8 <= len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def read_rgba(data):
    """Pixels of an 8-bit RGBA, non-interlaced, unfiltered PNG (how the game's pictures are made)."""
    width = height = 0
    packed = b""
    for kind, body in chunks_of(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, RGBA, 0), "not an 8-bit RGBA picture"
        elif kind == b"IDAT":
            packed += body
    raw = zlib.decompress(packed)
    stride = width * 4 + 1
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        assert line[0] == 0, "only unfiltered rows are read"
        rows.append([tuple(line[1 + 4 * x:5 + 4 * x]) for x in range(width)])
    return rows


def _pack(samples, bit_depth):
    """One row of samples packed at the bit depth, most significant bits first."""
    if bit_depth == 8:
        return bytes(samples)
    if bit_depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    out = bytearray()
    per_byte = 8 // bit_depth
    for i in range(0, len(samples), per_byte):
        byte = 0
        group = samples[i:i + per_byte]
        for j, s in enumerate(group):
            byte |= s << (8 - bit_depth * (j + 1))
        out.append(byte)
    return bytes(out)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter(row, previous, kind, bpp):
    out = bytearray([kind])
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = previous[i] if previous else 0
        c = previous[i - bpp] if previous and i >= bpp else 0
        predictor = [0, a, b, (a + b) // 2, _paeth(a, b, c)][kind]
        out.append((x - predictor) & 0xFF)
    return bytes(out)


def _scanlines(rows, bit_depth, filters):
    """rows: lists of sample tuples. Each line filtered with the next filter kind in turn."""
    channels = len(rows[0][0]) if rows and rows[0] else 1
    bpp = max(1, channels * bit_depth // 8)
    out = bytearray()
    previous = None
    for y, row in enumerate(rows):
        line = _pack([s for pixel in row for s in pixel], bit_depth)
        out += _filter(line, previous, filters[y % len(filters)], bpp)
        previous = line
    return bytes(out)


def image_data(rows, bit_depth, interlace=False, filters=(0,)):
    """The uncompressed image data for rows of sample tuples."""
    if not interlace:
        return _scanlines(rows, bit_depth, filters)
    height, width = len(rows), len(rows[0])
    out = b""
    for x0, y0, dx, dy in ADAM7:
        sub = [rows[y][x0::dx] for y in range(y0, height, dy)]
        if sub and sub[0]:
            out += _scanlines(sub, bit_depth, filters)
    return out


def png(rows, bit_depth=8, colour_type=RGBA, interlace=False, filters=(0,), before_idat=(),
        after_idat=(), idat_pieces=1, trailer=True):
    """A whole PNG file from rows of sample tuples already in the colour type's form."""
    data = zlib.compress(image_data(rows, bit_depth, interlace, filters), 9)
    step = max(1, -(-len(data) // idat_pieces))
    idats = b"".join(chunk(b"IDAT", data[i:i + step]) for i in range(0, len(data), step))
    return (SIGNATURE + ihdr(len(rows[0]), len(rows), bit_depth, colour_type, interlace=1 if interlace else 0)
            + b"".join(before_idat) + idats + b"".join(after_idat) + (chunk(b"IEND", b"") if trailer else b""))


def grey_of(pixel):
    r, g, b = pixel[:3]
    return (r * 299 + g * 587 + b * 114) // 1000


def as_form(rgba_rows, colour_type, bit_depth):
    """The picture converted to a colour type and bit depth: (rows of samples, PLTE, tRNS)."""
    top = (1 << bit_depth) - 1

    def scale(v):
        return v * top // 255

    if colour_type == PALETTE:
        colours = []
        for row in rgba_rows:
            for p in row:
                if p not in colours:
                    colours.append(p)
        room = 1 << bit_depth
        # A palette too small for every colour keeps the first ones; the rest take the nearest.
        kept = colours[:room]

        def index(p):
            if p in kept:
                return kept.index(p)
            return min(range(len(kept)), key=lambda i: sum((a - b) ** 2 for a, b in zip(kept[i], p)))

        rows = [[(index(p),) for p in row] for row in rgba_rows]
        plte = chunk(b"PLTE", b"".join(bytes(c[:3]) for c in kept))
        alphas = bytes(c[3] for c in kept)
        trns = chunk(b"tRNS", alphas) if any(a != 255 for a in alphas) else None
        return rows, plte, trns
    if colour_type == GREY:
        return [[(scale(grey_of(p)),) for p in row] for row in rgba_rows], None, None
    if colour_type == GREY_ALPHA:
        return [[(scale(grey_of(p)), scale(p[3])) for p in row] for row in rgba_rows], None, None
    if colour_type == RGB:
        return [[tuple(scale(v) for v in p[:3]) for p in row] for row in rgba_rows], None, None
    return [[tuple(scale(v) for v in p) for p in row] for row in rgba_rows], None, None


def picture(rgba_rows, colour_type=RGBA, bit_depth=8, interlace=False, filters=(0,), extra=()):
    """The picture as a valid PNG of the given form."""
    rows, plte, trns = as_form(rgba_rows, colour_type, bit_depth)
    before = [c for c in (plte, trns) if c] + list(extra)
    return png(rows, bit_depth, colour_type, interlace, filters, before_idat=before)


def blank_idat(width, height, bit_depth=8, colour_type=RGBA):
    """Compressed image data of zeros for a picture of the size, made without holding it all."""
    stride = 1 + -(-width * CHANNELS[colour_type] * bit_depth // 8)
    compressor = zlib.compressobj(9)
    row = bytes(stride)
    out = bytearray()
    for _ in range(height):
        out += compressor.compress(row)
    out += compressor.flush()
    return bytes(out)
