"""Draws the pictures of the help pages; run it after changing them and commit the PNGs.

    python3 make_images.py

Standard library only. The colours are those of the program: black lit dots, the LCD glass
green ($005ABD8C as BGR) of the preview, and the grid cells' face and shadow greys.
"""

import struct
import zlib

LIT = (0, 0, 0)
GLASS = (0x8C, 0xBD, 0x5A)
FACE = (0xF0, 0xF0, 0xF0)
SHADOW = (0xA0, 0xA0, 0xA0)
BEZEL = (0x9A, 0x9A, 0x9A)
BEZEL_DARK = (0x5A, 0x5A, 0x5A)

LETTER_A = [0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00]
EXCLAMATION = [0x04, 0x04, 0x04, 0x04, 0x00, 0x00, 0x04, 0x00]
RIGHT_ARROW = [0x00, 0x04, 0x02, 0x1F, 0x02, 0x04, 0x00, 0x00]


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def fill(pixels, left, top, right, bottom, colour):
    """Right and bottom excluded, as the program draws."""
    for y in range(top, bottom):
        for x in range(left, right):
            pixels[y][x] = colour


def grid_picture(rows):
    margin, pitch, cell = 4, 26, 25
    pixels = canvas(2 * margin + 5 * pitch - 1, 2 * margin + len(rows) * pitch - 1, FACE)
    for r, value in enumerate(rows):
        for column in range(5):
            lit = value & (0x10 >> column)
            left, top = margin + column * pitch, margin + r * pitch
            fill(pixels, left, top, left + cell, top + cell, LIT if lit else SHADOW)
            if not lit:
                fill(pixels, left + 1, top + 1, left + cell - 1, top + cell - 1, FACE)
    return pixels


def preview_picture(glyphs, scale=4):
    small = canvas(54, 39, BEZEL)
    fill(small, 3, 3, 51, 36, BEZEL_DARK)
    fill(small, 5, 5, 49, 34, GLASS)
    for slot, glyph in enumerate(glyphs):
        for r, value in enumerate(glyph):
            for bit in range(5):
                if value & (1 << bit):
                    left, top = 12 * slot + 18 - 2 * bit, 2 * r + 9
                    fill(small, left, top, left + 2, top + 2, LIT)
    return [[px for px in row for _ in range(scale)] for row in small for _ in range(scale)]


if __name__ == "__main__":
    write_png("grid-a.png", grid_picture(LETTER_A))
    write_png("preview.png", preview_picture([EXCLAMATION, LETTER_A, RIGHT_ARROW]))
