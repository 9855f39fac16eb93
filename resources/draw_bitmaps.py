#!/usr/bin/env python3
"""Draws the add-in's toolbar bitmaps as 16-colour (4 bits per pixel) BMP files.

  toolbar_medium.bmp  112 x 16: seven 16 x 16 glyphs, numbered 0 to 6 from the left
  toolbar_large.bmp   64 x 32: two 32 x 32 glyphs

The IDE treats the silver background as transparent. Run it from anywhere;
it writes next to itself:  python3 resources/draw_bitmaps.py
"""
import os
import struct

# The standard 16-colour palette, in its usual order.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

# One character per pixel.
COLOURS = {
    '.': 7,   # silver background
    'k': 0,   # black
    'b': 4,   # navy: letters
    'r': 1,   # maroon: the small letters
    'g': 2,   # green: the tick
    'd': 8,   # grey: hammer head
    'o': 3,   # olive: hammer handle
    'w': 15,  # white
    't': 6,   # teal: bars
}

GLYPHS_16 = [
    # 0: "Fc", the file comment
    [
        "................",
        "................",
        "................",
        ".bbbbbbb........",
        ".bb.............",
        ".bb.............",
        ".bb.............",
        ".bbbbbb...bbbb..",
        ".bb......bb..bb.",
        ".bb......bb.....",
        ".bb......bb.....",
        ".bb......bb..bb.",
        ".bb.......bbbb..",
        "................",
        "................",
        "................",
    ],
    # 1: "Fc" with a small n, the function comment
    [
        "................",
        "................",
        "................",
        "bbbbbb..........",
        "bb..............",
        "bb..............",
        "bb..............",
        "bbbbb..bbb......",
        "bb....bb.bb.....",
        "bb....bb........",
        "bb....bb........",
        "bb....bb.bb.rrr.",
        "bb.....bbb..r..r",
        "............r..r",
        "............r..r",
        "................",
    ],
    # 2: a capital C, then a small c with a small L raised above it, the change log
    [
        "................",
        "..........r.....",
        "..........r.....",
        "...bbbbb..r.....",
        "..bb...bb.rrrr..",
        ".bb.............",
        ".bb.............",
        ".bb.............",
        ".bb.......bbb...",
        ".bb......bb.bb..",
        ".bb......bb.....",
        "..bb...bbbb.bb..",
        "...bbbbb..bbb...",
        "................",
        "................",
        "................",
    ],
    # 3: horizontal bars with a downward arrow between them, the template menu
    [
        "................",
        ".tttttttttttttt.",
        ".tttttttttttttt.",
        "................",
        "......kkkk......",
        "......kkkk......",
        "......kkkk......",
        "......kkkk......",
        "...kkkkkkkkkk...",
        "....kkkkkkkk....",
        ".....kkkkkk.....",
        "......kkkk......",
        ".......kk.......",
        "................",
        ".tttttttttttttt.",
        ".tttttttttttttt.",
    ],
    # 4: a hammer with the digit 1 (no command uses it)
    [
        "................",
        "..dddddd........",
        ".dddddddd.......",
        ".dddddddd....b..",
        "..dddddd....bb..",
        "....oo.....bbb..",
        "....oo.......b..",
        "....oo.......b..",
        "....oo.......b..",
        "....oo.......b..",
        "....oo.......b..",
        "....oo.......b..",
        "....oo.......b..",
        "....oo......bbb.",
        "....oo..........",
        "................",
    ],
    # 5: a ticked check box, the options
    [
        "................",
        "................",
        ".kkkkkkkkkkkkk..",
        ".kwwwwwwwwwwwk..",
        ".kwwwwwwwwwwgk..",
        ".kwwwwwwwwwggk..",
        ".kwwwwwwwwgggk..",
        ".kwwgwwwwgggwk..",
        ".kwwggwwgggwwk..",
        ".kwwgggggggwwk..",
        ".kwwwgggggwwwk..",
        ".kwwwwgggwwwwk..",
        ".kwwwwwgwwwwwk..",
        ".kkkkkkkkkkkkk..",
        "................",
        "................",
    ],
    # 6: comment lines inside a circling arrow, the update of a comment
    [
        "................",
        ".....bbbbbb.....",
        "...bb......bb...",
        "..b..........bbb",
        ".b............bb",
        ".b...tttttt..b.b",
        "b...............",
        "b....tttttttt...",
        "...tttttttt....b",
        "...............b",
        "b.b..tttttt...b.",
        "bb............b.",
        "bbb..........b..",
        "...bb......bb...",
        ".....bbbbbb.....",
        "................",
    ],
]

# The large bitmap's second glyph: the hammer with the digit 2.
HAMMER_2 = [
    "................",
    "..dddddd........",
    ".dddddddd.......",
    ".dddddddd..bbb..",
    "..dddddd..b...b.",
    "....oo........b.",
    "....oo........b.",
    "....oo.......b..",
    "....oo......b...",
    "....oo.....b....",
    "....oo....b.....",
    "....oo....b.....",
    "....oo....b.....",
    "....oo....bbbbb.",
    "....oo..........",
    "................",
]


def check(glyph, size):
    assert len(glyph) == size, "glyph has %d rows" % len(glyph)
    for row in glyph:
        assert len(row) == size, "row %r is not %d wide" % (row, size)


def scaled(glyph, factor):
    out = []
    for row in glyph:
        wide = "".join(c * factor for c in row)
        out.extend([wide] * factor)
    return out


def side_by_side(glyphs):
    return ["".join(g[y] for g in glyphs) for y in range(len(glyphs[0]))]


def write_bmp(path, rows):
    width, height = len(rows[0]), len(rows)
    stride = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):  # a BMP stores its bottom row first
        line = bytearray()
        for x in range(0, width, 2):
            hi = COLOURS[row[x]]
            lo = COLOURS[row[x + 1]] if x + 1 < width else 0
            line.append((hi << 4) | lo)
        line.extend(b"\0" * (stride - len(line)))
        pixels.extend(line)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels),
                       2835, 2835, 16, 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + palette + bytes(pixels))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for glyph in GLYPHS_16 + [HAMMER_2]:
        check(glyph, 16)
    write_bmp(os.path.join(here, "toolbar_medium.bmp"), side_by_side(GLYPHS_16))
    large = [scaled(GLYPHS_16[4], 2), scaled(HAMMER_2, 2)]
    write_bmp(os.path.join(here, "toolbar_large.bmp"), side_by_side(large))


if __name__ == "__main__":
    main()
