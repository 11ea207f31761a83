#!/usr/bin/env python3
"""Writes a tiny TrueType font (a square for 'A' and '?', an empty space) to the path given: a seed
for the font harness that is small enough to be mutated quickly, unlike the shipped font."""
import struct
import sys


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def square_glyph():
    # One contour of four on-curve points, coordinates as 16-bit deltas.
    points = [(100, 0), (500, 0), (500, 700), (100, 700)]
    head = struct.pack(">hhhhh", 1, 100, 0, 500, 700)
    ends = struct.pack(">H", 3) + struct.pack(">H", 0)  # last point, no instructions
    flags = bytes([0x01] * 4)
    xs, ys, px, py = b"", b"", 0, 0
    for x, y in points:
        xs += struct.pack(">h", x - px)
        ys += struct.pack(">h", y - py)
        px, py = x, y
    glyph = head + ends + flags + xs + ys
    return glyph + b"\0" * (-len(glyph) % 4)


def cmap():
    # Format 4 (Unicode BMP): ' ' to the empty glyph, '?' and 'A' to the square, then the end mark.
    codes = [(ord(" "), 2), (ord("?"), 1), (ord("A"), 1), (0xFFFF, 0)]
    n = len(codes)
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * n, 0, 2 * n, 8, 2, 2 * n - 8)
    sub += b"".join(struct.pack(">H", c) for c, _ in codes) + struct.pack(">H", 0)
    sub += b"".join(struct.pack(">H", c) for c, _ in codes)
    sub += b"".join(struct.pack(">H", (g - c) % 65536 if c != 0xFFFF else 1) for c, g in codes)
    sub += struct.pack(">%dH" % n, *([0] * n))
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def main(path):
    glyph = square_glyph()
    glyf = glyph + glyph  # glyph 0 (.notdef) and glyph 1; glyph 2 (space) is empty
    loca = struct.pack(">4H", 0, len(glyph) // 2, len(glyf) // 2, len(glyf) // 2)
    tables = {
        b"cmap": cmap(),
        b"glyf": glyf,
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                             0, 0, 600, 800, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 600, 0, 0, 600, 1, 0, 0,
                             0, 0, 0, 0, 0, 3),
        b"hmtx": struct.pack(">hhhhhh", 600, 100, 600, 100, 300, 0),
        b"loca": loca,
        b"maxp": struct.pack(">IH", 0x00005000, 3),
    }
    names = sorted(tables)
    offset = 12 + 16 * len(names)
    directory, body = b"", b""
    for name in names:
        data = tables[name]
        directory += struct.pack(">4sIII", name, table_checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    header = struct.pack(">IHHHH", 0x00010000, len(names), 64, 2, len(names) * 16 - 64)
    with open(path, "wb") as out:
        out.write(header + directory + body)


if __name__ == "__main__":
    main(sys.argv[1])
