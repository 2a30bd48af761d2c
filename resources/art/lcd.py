"""The two LCD window pictures: a grey bezel around a recessed green glass
with rounded corners, and placeholder characters of black and grey dots.

The program fills the glyph area with the glass colour before it draws, so
the placeholders are only seen in a design view; the glass itself must be
exactly the program's unlit dot colour.
"""

from raster import Canvas, in_rounded_rect

GLASS = (140, 189, 90, 255)  # the program's unlit dot colour, #8CBD5A
DOT_ON = (0, 0, 0, 255)
DOT_GREY = (96, 96, 96, 255)

FACE = (150, 150, 150, 255)
FACE_LIGHT = (214, 214, 214, 255)
FACE_DARK = (84, 84, 84, 255)
OUTER_DARK = (48, 48, 48, 255)
RECESS_DARK = (40, 44, 36, 255)
RECESS_LIGHT = (200, 200, 200, 255)


def _on_top_or_left(x, y, glass):
    """Which half of a sunken frame pixel (x, y) belongs to; the corners
    split along the diagonal."""
    gl, gt, gr, gb = glass
    top, left, bottom, right = gt - y, gl - x, y - gb, x - gr
    return max(top, left) >= max(bottom, right)


def _window(width, height, glass, radius):
    """glass: (left, top, right, bottom), inclusive."""
    c = Canvas(width, height, FACE)
    # Raised outer frame: light on the top and left, dark on the bottom and right.
    for x in range(width):
        c.set(x, 0, FACE_LIGHT)
        c.set(x, height - 1, OUTER_DARK)
        c.set(x, height - 2, FACE_DARK)
    for y in range(height - 1):
        c.set(0, y, FACE_LIGHT)
        c.set(width - 1, y, OUTER_DARK)
        if y < height - 2:
            c.set(width - 2, y, FACE_DARK)
    for x in range(1, width - 2):
        c.set(x, 1, FACE_LIGHT)
    for y in range(1, height - 2):
        c.set(1, y, FACE_LIGHT)

    gl, gt, gr, gb = glass
    # Recess ring: the glass sits below the bezel, so its rim is dark above
    # and to the left, lit below and to the right.
    for y in range(height):
        for x in range(width):
            if in_rounded_rect(x, y, gl - 2, gt - 2, gr + 2, gb + 2, radius + 2):
                c.set(x, y, FACE_DARK if _on_top_or_left(x, y, glass) else RECESS_LIGHT)
    for y in range(height):
        for x in range(width):
            if in_rounded_rect(x, y, gl - 1, gt - 1, gr + 1, gb + 1, radius + 1):
                c.set(x, y, RECESS_DARK)
    for y in range(height):
        for x in range(width):
            if in_rounded_rect(x, y, gl, gt, gr, gb, radius):
                c.set(x, y, GLASS)
    return c


def _placeholder(c, left, top, dot, columns=5, rows=10):
    for r in range(rows):
        for b in range(columns):
            colour = DOT_ON if (r + b) % 2 == 0 else DOT_GREY
            x, y = left + b * dot, top + r * dot
            c.fill_rect(x, y, x + dot, y + dot, colour)


def preview_screen():
    """54 x 39: three character slots of 2 x 2 pixel dots at columns 10, 22
    and 34; the program fills columns 10 to 43, rows 9 to 30."""
    c = _window(54, 39, (6, 5, 47, 34), 3)
    for left in (10, 22, 34):
        _placeholder(c, left, 10, 2)
    return c


def loadchar_lcd():
    """45 x 69: one character of 4 x 4 pixel dots; the program fills
    columns 13 to 32, rows 15 to 54."""
    c = _window(45, 69, (8, 10, 37, 59), 4)
    _placeholder(c, 13, 15, 4)
    return c


PALETTE = [DOT_ON, GLASS]
