"""Pictures: every valid form of PNG a 15 x 15 picture can come in (must play, looking the
same), and broken, mislabelled, oversized and hostile files (must be refused by name)."""

import os
import struct
import zlib

import png
from runner import STORE, Case, store_rows

FRAMES = ["--headless", "--frames", "60", "--data-dir", "{data}"]
TARGET = "Ham.png"


def source_rows(repo):
    return png.read_rgba((repo / "assets" / "pictures" / TARGET).read_bytes())


def put(data, name=TARGET):
    def setup(work):
        path = work / "assets" / "pictures" / name
        path.unlink()
        if callable(data):
            data(path)
        else:
            path.write_bytes(data)
    return setup


def valid_cases(rows):
    forms = [
        ("RGBA 8-bit, every row filter", dict(colour_type=png.RGBA, filters=(0, 1, 2, 3, 4))),
        ("RGB 8-bit", dict(colour_type=png.RGB)),
        ("RGB 16-bit", dict(colour_type=png.RGB, bit_depth=16)),
        ("RGBA 16-bit", dict(colour_type=png.RGBA, bit_depth=16, filters=(4, 3))),
        ("grey 1-bit", dict(colour_type=png.GREY, bit_depth=1)),
        ("grey 2-bit", dict(colour_type=png.GREY, bit_depth=2)),
        ("grey 4-bit", dict(colour_type=png.GREY, bit_depth=4)),
        ("grey 8-bit", dict(colour_type=png.GREY)),
        ("grey 16-bit", dict(colour_type=png.GREY, bit_depth=16, filters=(1, 2))),
        ("grey and alpha 8-bit", dict(colour_type=png.GREY_ALPHA)),
        ("grey and alpha 16-bit", dict(colour_type=png.GREY_ALPHA, bit_depth=16)),
        ("palette 1-bit", dict(colour_type=png.PALETTE, bit_depth=1)),
        ("palette 2-bit", dict(colour_type=png.PALETTE, bit_depth=2)),
        ("palette 4-bit", dict(colour_type=png.PALETTE, bit_depth=4)),
        ("palette 8-bit", dict(colour_type=png.PALETTE, bit_depth=8, filters=(0, 1, 2, 3, 4))),
        ("interlaced RGBA 8-bit", dict(colour_type=png.RGBA, interlace=True, filters=(0, 1, 2, 3, 4))),
        ("interlaced palette 4-bit", dict(colour_type=png.PALETTE, bit_depth=4, interlace=True)),
        ("interlaced grey 16-bit", dict(colour_type=png.GREY, bit_depth=16, interlace=True)),
        ("interlaced grey 1-bit", dict(colour_type=png.GREY, bit_depth=1, interlace=True)),
        ("interlaced RGB 16-bit", dict(colour_type=png.RGB, bit_depth=16, interlace=True, filters=(4,))),
        ("text, gamma and an unknown chunk", dict(extra=(png.chunk(b"tEXt", b"Comment\0made by hand"),
                                                         png.chunk(b"gAMA", struct.pack(">I", 45455)),
                                                         png.chunk(b"prVt", b"\1\2\3")))),
    ]
    cases = [Case("pictures", f"{TARGET}: {what}", FRAMES, "ok", (), put(png.picture(rows, **form)), assets=True)
             for what, form in forms]
    samples, _, _ = png.as_form(rows, png.RGBA, 8)
    grey, _, _ = png.as_form(rows, png.GREY, 8)
    cases += [
        Case("pictures", f"{TARGET}: image data in one-byte chunks", FRAMES, "ok", (),
             put(png.png(samples, idat_pieces=10000)), assets=True),
        Case("pictures", f"{TARGET}: grey with a transparent shade", FRAMES, "ok", (),
             put(png.png(grey, colour_type=png.GREY, before_idat=[png.chunk(b"tRNS", b"\0\xff")])), assets=True),
        # Files a careful decoder may take or refuse: either way, cleanly.
        Case("pictures", f"{TARGET}: no end chunk", FRAMES, "either", (TARGET,), put(png.png(samples, trailer=False)),
             assets=True),
        Case("pictures", f"{TARGET}: wrong checksums", FRAMES, "either", (TARGET,),
             put(png.SIGNATURE + png.ihdr(15, 15) + png.chunk(b"IDAT", zlib.compress(png.image_data(samples, 8)), 1)
                 + png.chunk(b"IEND", b"", 2)), assets=True),
        Case("pictures", f"{TARGET}: more image data than the picture holds", FRAMES, "either", (TARGET,),
             put(png.SIGNATURE + png.ihdr(15, 15) + png.chunk(b"IDAT", zlib.compress(png.image_data(samples, 8) * 3))
                 + png.chunk(b"IEND", b"")), assets=True),
        Case("pictures", f"{TARGET}: an animation's chunks", FRAMES, "either", (TARGET,),
             put(png.png(samples, before_idat=[png.chunk(b"acTL", struct.pack(">II", 1, 0)),
                                               png.chunk(b"fcTL", struct.pack(">IIIIIHHBB", 0, 15, 15, 0, 0, 1, 10,
                                                                              0, 0))])), assets=True),
    ]
    return cases


def broken_cases(rows):
    samples, _, _ = png.as_form(rows, png.RGBA, 8)
    good = png.png(samples)
    data = zlib.compress(png.image_data(samples, 8))
    end = png.chunk(b"IEND", b"")

    def with_header(width, height, depth=8, colour=png.RGBA, body=None, **kw):
        idat = body if body is not None else png.blank_idat(min(width, 20000), min(height, 20000), 8, png.RGBA)
        return png.SIGNATURE + png.ihdr(width, height, depth, colour, **kw) + png.chunk(b"IDAT", idat) + end

    def sized(width, height):
        return png.png([[(200, 30, 30, 255)] * width for _ in range(height)])

    def bomb(path):
        # A 15 x 15 picture whose image data inflates to a gigabyte.
        compressor = zlib.compressobj(9)
        block = bytes(1 << 20)
        body = bytearray(compressor.compress(png.image_data(samples, 8)))
        for _ in range(1024):
            body += compressor.compress(block)
        body += compressor.flush()
        path.write_bytes(png.SIGNATURE + png.ihdr(15, 15) + png.chunk(b"IDAT", bytes(body)) + end)

    def big_chunk(path):
        # Valid, under the file limit, with 40 MB of an ancillary chunk.
        path.write_bytes(png.SIGNATURE + png.ihdr(15, 15) + png.chunk(b"prVt", bytes(40 << 20))
                         + png.chunk(b"IDAT", data) + end)

    def sparse(path):
        with open(path, "wb") as f:
            f.write(good)
            f.truncate(100 << 20)

    palette_rows, plte, _ = png.as_form(rows, png.PALETTE, 8)
    cases = [
        ("missing", put(lambda p: None), ()),
        ("empty", put(b""), ()),
        ("plain text", put(b"this is not a picture\n"), ()),
        ("a JPEG", put(b"\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xd9"), ()),
        ("a GIF", put(b"GIF89a\x0f\x00\x0f\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00"
                      b"\x0f\x00\x0f\x00\x00\x02\x02D\x01\x00;"), ()),
        ("a BMP", put(b"BM" + bytes(60)), ()),
        ("the signature alone", put(png.SIGNATURE), ()),
        ("cut inside the header", put(good[:20]), ()),
        ("cut after the header", put(good[:33]), ()),
        ("cut inside the image data", put(good[:33 + 8 + len(data) // 2]), ()),
        ("16 x 16", put(sized(16, 16)), ("15 x 15",)),
        ("15 x 14", put(sized(15, 14)), ("15 x 15",)),
        ("1 x 1", put(sized(1, 1)), ("15 x 15",)),
        ("225 x 1", put(sized(225, 1)), ()),
        ("0 x 0 in the header", put(with_header(0, 0, body=data)), ()),
        ("0 x 15 in the header", put(with_header(0, 15, body=data)), ()),
        ("10000 x 10000", put(with_header(10000, 10000)), ()),
        ("2147483647 x 1 in the header", put(with_header(2147483647, 1, body=data)), ()),
        ("1 x 2147483647 in the header", put(with_header(1, 2147483647, body=data)), ()),
        ("4294967295 x 4294967295 in the header", put(with_header(0xFFFFFFFF, 0xFFFFFFFF, body=data)), ()),
        ("65535 x 65535 in the header", put(with_header(65535, 65535, body=data)), ()),
        ("colour type 5", put(with_header(15, 15, 8, 5, body=data)), ()),
        ("colour type 7", put(with_header(15, 15, 8, 7, body=data)), ()),
        ("bit depth 3", put(with_header(15, 15, 3, png.GREY, body=data)), ()),
        ("bit depth 32", put(with_header(15, 15, 32, png.RGBA, body=data)), ()),
        ("16-bit palette", put(with_header(15, 15, 16, png.PALETTE, body=data)), ()),
        ("2-bit RGBA", put(with_header(15, 15, 2, png.RGBA, body=data)), ()),
        ("compression method 1", put(with_header(15, 15, body=data, compression=1)), ()),
        ("filter method 1", put(with_header(15, 15, body=data, filter_method=1)), ()),
        ("interlace method 2", put(with_header(15, 15, body=data, interlace=2)), ()),
        ("image data not zlib", put(png.SIGNATURE + png.ihdr(15, 15) + png.chunk(b"IDAT", b"\x12\x34garbage") + end),
         ()),
        ("image data short of rows", put(png.SIGNATURE + png.ihdr(15, 15)
                                         + png.chunk(b"IDAT", zlib.compress(png.image_data(samples[:7], 8))) + end),
         ()),
        ("no image data", put(png.SIGNATURE + png.ihdr(15, 15) + end), ()),
        ("row filter 7", put(png.SIGNATURE + png.ihdr(15, 15)
                             + png.chunk(b"IDAT", zlib.compress(bytes([7]) + png.image_data(samples, 8)[1:])) + end),
         ()),
        ("a palette picture without a palette", put(png.png(palette_rows, colour_type=png.PALETTE)), ()),
        ("palette indices past the palette", put(png.png([[(200,)] * 15] * 15, colour_type=png.PALETTE,
                                                        before_idat=[png.chunk(b"PLTE", bytes(6))])), ()),
        ("a palette of 300 colours", put(png.png(palette_rows, colour_type=png.PALETTE,
                                                 before_idat=[png.chunk(b"PLTE", bytes(900))])), ()),
        ("a chunk declaring 2 GB", put(png.SIGNATURE + png.ihdr(15, 15) + struct.pack(">I", 0x7FFFFFFF) + b"prVt"
                                       + bytes(64)), ()),
        ("the header after the image data", put(png.SIGNATURE + png.chunk(b"IDAT", data) + png.ihdr(15, 15) + end),
         ()),
        ("no header", put(png.SIGNATURE + png.chunk(b"IDAT", data) + end), ()),
        ("image data inflating to a gigabyte", put(bomb), ()),
        ("a 100 MB file", put(sparse), ("bytes",)),
        ("a folder", put(lambda p: p.mkdir()), ()),
        ("a named pipe", put(lambda p: os.mkfifo(p)), ()),
        ("a link to an endless device", put(lambda p: p.symlink_to("/dev/zero")), ()),
        ("a dangling link", put(lambda p: p.symlink_to(p.parent / "nowhere.png")), ()),
        ("a link to itself", put(lambda p: p.symlink_to(p.name)), ()),
        ("unreadable", put(lambda p: (p.write_bytes(good), p.chmod(0))), ()),
    ]
    out = [Case("pictures", f"{TARGET}: {what}", FRAMES, "refuse", (TARGET,) + words, setup, assets=True)
           for what, setup, words in cases]
    out.append(Case("pictures", f"{TARGET}: 40 MB of an unknown chunk", FRAMES, "either", (TARGET,), put(big_chunk),
                    assets=True))
    out.append(Case("pictures", "Diamond3.png missing (the last picture)", FRAMES, "refuse", ("Diamond3.png",),
                    put(lambda p: None, "Diamond3.png"), assets=True))
    out.append(Case("pictures", "the pictures folder missing", FRAMES, "refuse", ("pictures",),
                    lambda work: __import__("shutil").rmtree(work / "assets" / "pictures"), assets=True))
    return out


def option_cases(rows):
    """--picture FILE: the player's own picture, of any size a camera gives and in any form a
    PNG takes, must be chosen; a file that is none must be refused by name, changing nothing."""
    name = "photo.png"
    run = ["--headless", "--frames", "60", "--picture", "{work}/" + name, "--data-dir", "{data}"]

    def photo(data):
        def setup(work):
            if callable(data):
                data(work / name)
            else:
                (work / name).write_bytes(data)
        return setup

    def chosen(want):
        def check(work, result):
            rows_now = store_rows(work / "data" / STORE)
            if not isinstance(rows_now, dict):
                return [f"store: {rows_now}"]
            if ("PlayerPicture" in rows_now) != want:
                return ["the picture was not kept" if want else "a refused picture was kept"]
            return []
        return check

    def gradient(width, height):
        return [[((x * 255) // max(1, width - 1), (y * 255) // max(1, height - 1), 90, 255) for x in range(width)]
                for y in range(height)]

    samples, _, _ = png.as_form(rows, png.RGBA, 8)
    data = zlib.compress(png.image_data(samples, 8))
    end = png.chunk(b"IEND", b"")

    def header_only(width, height):
        return png.SIGNATURE + png.ihdr(width, height) + png.chunk(b"IDAT", data) + end

    def bomb(path):
        # A 64 x 64 picture whose image data inflates to a gigabyte.
        compressor = zlib.compressobj(9)
        body = bytearray(compressor.compress(png.image_data(png.as_form(gradient(64, 64), png.RGBA, 8)[0], 8)))
        block = bytes(1 << 20)
        for _ in range(1024):
            body += compressor.compress(block)
        body += compressor.flush()
        path.write_bytes(png.SIGNATURE + png.ihdr(64, 64) + png.chunk(b"IDAT", bytes(body)) + end)

    def sparse(path):
        with open(path, "wb") as f:
            f.write(png.picture(rows))
            f.truncate(300 << 20)

    good = [
        ("the level's own picture", png.picture(rows)),
        ("640 x 480 RGB", png.picture(gradient(640, 480), png.RGB)),
        ("1 x 1", png.picture(gradient(1, 1))),
        ("1 x 2000", png.picture(gradient(1, 2000), png.GREY)),
        ("2000 x 1", png.picture(gradient(2000, 1), png.GREY_ALPHA)),
        ("16-bit RGBA, interlaced", png.picture(gradient(40, 30), png.RGBA, 16, interlace=True, filters=(4, 3))),
        ("palette 4-bit", png.picture(rows, png.PALETTE, 4)),
        ("grey 1-bit, interlaced", png.picture(rows, png.GREY, 1, interlace=True)),
        ("all transparent", png.png([[(0, 0, 0, 0)] * 20 for _ in range(20)])),
    ]
    bad = [
        ("missing", None),
        ("empty", b""),
        ("plain text", b"not a picture at all\n"),
        ("the signature alone", png.SIGNATURE),
        ("cut inside the header", png.picture(rows)[:20]),
        ("cut inside the image data", png.picture(rows)[:60]),
        ("0 x 0 in the header", header_only(0, 0)),
        ("100000 x 100000 in the header", header_only(100000, 100000)),
        ("65536 x 65536 in the header", header_only(65536, 65536)),
        ("4294967295 x 4294967295 in the header", header_only(0xFFFFFFFF, 0xFFFFFFFF)),
        ("30000 x 30000 in the header", header_only(30000, 30000)),
        ("no image data", png.SIGNATURE + png.ihdr(15, 15) + end),
        ("a chunk declaring 2 GB", png.SIGNATURE + png.ihdr(15, 15) + struct.pack(">I", 0x7FFFFFFF) + b"IDAT"
         + bytes(64)),
        ("image data not zlib", png.SIGNATURE + png.ihdr(15, 15) + png.chunk(b"IDAT", b"\x12\x34garbage") + end),
        ("a JPEG signature and nothing else", b"\xff\xd8\xff\xe0\x00\x10JFIF\x00"),
        ("a folder", lambda p: p.mkdir()),
        ("a named pipe", lambda p: os.mkfifo(p)),
        ("a link to an endless device", lambda p: p.symlink_to("/dev/zero")),
        ("a dangling link", lambda p: p.symlink_to(p.parent / "nowhere.png")),
        ("unreadable", lambda p: (p.write_bytes(png.picture(rows)), p.chmod(0))),
    ]
    out = [Case("pictures", f"--picture {what}", run, "ok", (), photo(made), chosen(True)) for what, made in good]
    out += [Case("pictures", f"--picture {what}", run, "refuse", (name,), photo(made) if made is not None else None,
                 chosen(False)) for what, made in bad]
    # Whether these are pictures is the decoder's call; either way cleanly, and within memory.
    out += [Case("pictures", "--picture image data inflating to a gigabyte", run, "either", (name,), photo(bomb)),
            Case("pictures", "--picture a 300 MB file", run, "either", (name,), photo(sparse)),
            Case("pictures", "--picture palette indices past the palette", run, "either", (name,),
                 photo(png.png([[(200,)] * 15] * 15, colour_type=png.PALETTE,
                               before_idat=[png.chunk(b"PLTE", bytes(6))])))]
    return out


def cases(repo):
    rows = source_rows(repo)
    return valid_cases(rows) + broken_cases(rows) + option_cases(rows)
