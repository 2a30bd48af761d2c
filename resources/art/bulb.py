"""The Tip of the Day picture: a lit light bulb, 30 x 42 (and 60 x 84 for
double-density screens), in the 16 standard colours, on the white of the tip panel."""

import math

from raster import Canvas

VGA16 = [
    (0, 0, 0, 255), (128, 0, 0, 255), (0, 128, 0, 255), (128, 128, 0, 255),
    (0, 0, 128, 255), (128, 0, 128, 255), (0, 128, 128, 255), (192, 192, 192, 255),
    (128, 128, 128, 255), (255, 0, 0, 255), (0, 255, 0, 255), (255, 255, 0, 255),
    (0, 0, 255, 255), (255, 0, 255, 255), (0, 255, 255, 255), (255, 255, 255, 255),
]
BLACK, OLIVE, SILVER, GREY, RED, YELLOW, WHITE = (VGA16[i] for i in (0, 3, 7, 8, 9, 11, 15))

CX, CY, R = 15.0, 14.0, 9.0  # the glass globe
NECK_TOP, NECK_BOTTOM, NECK_HALF = 19.0, 28.0, 4.5
BASE_BOTTOM, BASE_HALF = 36.0, 4.5


def _glass_half_width(y):
    if y < CY - R or y > NECK_BOTTOM:
        return -1.0
    if y <= NECK_TOP:
        return math.sqrt(max(R * R - (y - CY) ** 2, 0.0))
    # The neck narrows smoothly from the globe to the screw base.
    top = math.sqrt(R * R - (NECK_TOP - CY) ** 2)
    t = (y - NECK_TOP) / (NECK_BOTTOM - NECK_TOP)
    return NECK_HALF + (top - NECK_HALF) * (1 + math.cos(math.pi * t)) / 2


def _in_glass(x, y):
    return abs(x - CX) <= _glass_half_width(y)


def _outline(c, colour, background, width=1):
    """Frame the picture's shapes (not what is already colour) with width rings of colour."""
    ring = set()
    for _ in range(width):
        marks = []
        for y in range(c.height):
            for x in range(c.width):
                if c.get(x, y) != background:
                    continue
                near = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
                if any(0 <= nx < c.width and 0 <= ny < c.height
                       and ((nx, ny) in ring or c.get(nx, ny) not in (background, colour))
                       for nx, ny in near):
                    marks.append((x, y))
        for x, y in marks:
            c.set(x, y, colour)
        ring.update(marks)


# Light rays, left half; the right half mirrors them.
RAYS = [
    (14, 0), (14, 1), (14, 2),
    (5, 3), (6, 4), (7, 5), (6, 3), (7, 4), (8, 5),
    (1, 13), (2, 13), (3, 13), (1, 14), (2, 14), (3, 14),
    (3, 21), (4, 20), (5, 19), (3, 22), (4, 21), (5, 20),
]


FILAMENT = [
    ".R.RR.R.",
    "R.R..R.R",
    "..R..R..",
]


def lightbulb(scale=1):
    """The bulb at scale times 30 x 42 pixels: the globe, neck, highlight and base are
    traced at the full resolution, the pixel-art parts (filament, rays) and the outline
    are scale pixels thick."""
    s = scale
    c = Canvas(30 * s, 42 * s, WHITE)

    def block(x, y, colour):
        c.fill_rect(x * s, y * s, (x + 1) * s, (y + 1) * s, colour)

    c.fill_shape(lambda x, y: _in_glass(x / s, y / s), YELLOW)
    # The glowing filament: a red coil held by two grey wires.
    for y in range(15, 25):
        block(13, y, GREY)
        block(16, y, GREY)
    for dy, row in enumerate(FILAMENT):
        for dx, ch in enumerate(row):
            if ch == "R":
                block(11 + dx, 12 + dy, RED)
    # Screw base: silver threads with grey grooves, then the black contact.
    top = int(NECK_BOTTOM) + 1
    for y in range(top, int(BASE_BOTTOM) + 1):
        groove = (y - top) % 3 == 2
        half = BASE_HALF - (0 if not groove else 0.6)
        for x in range(30 * s):
            if abs((x + 0.5) / s - CX) <= half:
                c.fill_rect(x, y * s, x + 1, (y + 1) * s, GREY if groove else SILVER)
        if not groove:
            block(int(CX - 2.5), y, WHITE)
    for y, half in ((37, 3.0), (38, 2.0)):
        for x in range(30 * s):
            if abs((x + 0.5) / s - CX) <= half:
                c.fill_rect(x, y * s, x + 1, (y + 1) * s, BLACK)
    _outline(c, BLACK, WHITE, width=s)
    # Highlight on the upper left of the globe (after the outline, which
    # would otherwise frame it).
    c.fill_shape(lambda x, y: 4.6 <= math.hypot(x / s - CX, y / s - CY) <= 6.4
                 and 115 <= math.degrees(math.atan2(CY - y / s, x / s - CX)) <= 170, WHITE)
    # Light rays around the globe.
    for x, y in RAYS:
        block(x, y, OLIVE)
        block(29 - x, y, OLIVE)
    return c


PALETTE = VGA16
