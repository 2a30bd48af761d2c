#!/usr/bin/env python3
"""Check the generated pictures against what the program relies on:

    python3 resources/art/check_images.py

sizes, the exact glass colour around the areas the program paints, the
palettes, that white text stays readable on the About box picture, that every
tool-bar glyph's outline stands out on light faces and its dark form's on dark
faces, and the
name@2x.png pictures for double-density screens beside their 1x pictures.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import glyphs  # noqa: E402
import icon  # noqa: E402
import pngio  # noqa: E402

GLASS = (140, 189, 90, 255)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)


def _luminance(c):
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2])


def contrast_with_white(c):
    return 1.05 / (_luminance(c) + 0.05)


def contrast(a, b):
    la, lb = _luminance(a), _luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


# Tool-bar faces the glyphs must stand out on (3:1 at their outline, as a control's
# graphics need): Qt's own light face, and the dark faces of common dark desktop schemes.
LIGHT_FACES = [(239, 239, 239), (255, 255, 255)]
DARK_FACES = [(49, 54, 59), (50, 50, 50), (36, 36, 36), (42, 46, 50)]


def outline(pixels):
    """The opaque pixels at the edge of the glyph's shape: next to a transparent pixel or
    the picture's border."""
    h, w = len(pixels), len(pixels[0])

    def clear(x, y):
        return not (0 <= x < w and 0 <= y < h) or pixels[y][x][3] == 0
    return [pixels[y][x] for y in range(h) for x in range(w)
            if pixels[y][x][3] and any(clear(x + dx, y + dy)
                                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]


def _check_outlines(name, pixels, faces, problems):
    edge = outline(pixels)
    for face in faces:
        weak = [c for c in edge if contrast(c, face) < 3.0]
        # A few pixels of colour at the edge are fine; the shape must read.
        if len(weak) > len(edge) // 10:
            problems.append(f"{name}: {len(weak)} of its {len(edge)} outline pixels show less "
                            f"than 3:1 on a tool bar of {face}")


def _check_lcd(path, size, fill, placeholders, problems):
    """fill: (left, top, right, bottom) inclusive, the area the program
    fills with the glass colour; placeholders: inclusive areas of the design
    characters, which the fill must cover."""
    pixels, info = pngio.read(path)
    name = os.path.basename(path)
    if (len(pixels[0]), len(pixels)) != size:
        problems.append(f"{name}: size {len(pixels[0])} x {len(pixels)}, expected {size[0]} x {size[1]}")
        return
    palette = info["palette"] or []
    if info["colour_type"] != 3 or info["bit_depth"] != 8 or len(palette) != 256:
        problems.append(f"{name}: not an 8-bit palette PNG with 256 entries")
    for colour in (GLASS, BLACK):
        if colour not in palette:
            problems.append(f"{name}: palette lacks {colour[:3]}")
    left, top, right, bottom = fill
    for pl, pt, pr, pb in placeholders:
        if not (left <= pl and top <= pt and pr <= right and pb <= bottom):
            problems.append(f"{name}: a placeholder reaches outside the filled area")
        dots = {pixels[y][x] for y in range(pt, pb + 1) for x in range(pl, pr + 1)}
        if BLACK not in dots or len(dots) != 2:
            problems.append(f"{name}: placeholder at ({pl},{pt}) is not a two-colour checkerboard with black")
    # After the program's fill the glass must be unbroken one pixel beyond
    # the filled area on every side (so the fill never shows an edge).
    for y in range(top - 1, bottom + 2):
        for x in range(left - 1, right + 2):
            inside_fill = left <= x <= right and top <= y <= bottom
            if not inside_fill and pixels[y][x] != GLASS:
                problems.append(f"{name}: pixel ({x},{y}) next to the filled area is {pixels[y][x][:3]}, not glass")
                return
    # The glass corners are rounded: the corner pixels of the glass's
    # bounding box are bezel.
    glass = [(x, y) for y in range(size[1]) for x in range(size[0]) if pixels[y][x] == GLASS]
    gx0 = min(x for x, _ in glass)
    gx1 = max(x for x, _ in glass)
    gy0 = min(y for _, y in glass)
    gy1 = max(y for _, y in glass)
    for x, y in ((gx0, gy0), (gx1, gy0), (gx0, gy1), (gx1, gy1)):
        if pixels[y][x] == GLASS:
            problems.append(f"{name}: glass corner ({x},{y}) is not rounded")
    if not (gx0 < left and gx1 > right and gy0 < top and gy1 > bottom):
        problems.append(f"{name}: the glass does not surround the filled area")


def _size(pixels):
    return len(pixels[0]), len(pixels)


def _leads_block(colour, block):
    """Whether colour fills more of the block than any other colour does."""
    return all(block.count(colour) > block.count(other) for other in block if other != colour)


def _check_2x(images, problems):
    """Every tool-bar and menu picture, the bulb and the splash have a name@2x.png of
    exactly twice their size; nothing else has one."""
    wanted = set(glyphs.GLYPHS) | {g + "-dark" for g in glyphs.GLYPHS} | {"lightbulb", "splash"}
    present = {f[:-len("@2x.png")] for f in os.listdir(images) if f.endswith("@2x.png")}
    for name in sorted(present - wanted):
        # The program paints dots on the LCD pictures at their own pixel positions.
        problems.append(f"{name}@2x.png is not wanted" if name in ("preview_screen", "loadchar_lcd")
                        else f"{name}@2x.png has no use")
    pictures = {}
    for name in sorted(wanted):
        path = os.path.join(images, name + "@2x.png")
        if not os.path.isfile(path):
            problems.append(f"{name}@2x.png is missing")
            continue
        one, _ = pngio.read(os.path.join(images, name + ".png"))
        two, info = pngio.read(path)
        width, height = _size(one)
        if _size(two) != (2 * width, 2 * height):
            problems.append(f"{name}@2x.png is {_size(two)[0]} x {_size(two)[1]}, "
                            f"not {2 * width} x {2 * height}")
            continue
        pictures[name] = (one, two, info)
    for name in list(glyphs.GLYPHS) + [g + "-dark" for g in glyphs.GLYPHS]:
        if name not in pictures:
            continue
        one, two, info = pictures[name]
        if info["colour_type"] != 3:
            problems.append(f"{name}@2x.png is not a palette picture")
        if not any(c[3] == 0 for row in two for c in row):
            problems.append(f"{name}@2x.png has no transparent pixels")
        # Each pixel of the drawing stays the main colour of its 2 x 2 block, so a stale,
        # shifted or foreign 2x picture shows.
        strays = [(x, y) for y in range(16) for x in range(16)
                  if not _leads_block(one[y][x], [two[2 * y + dy][2 * x + dx]
                                                  for dy in (0, 1) for dx in (0, 1)])]
        if strays:
            problems.append(f"{name}@2x.png does not follow {name}.png at {strays[0]}")
    if "lightbulb" in pictures:
        _, two, info = pictures["lightbulb"]
        if info["colour_type"] != 3 or len(info["palette"]) > 16:
            problems.append("lightbulb@2x.png is not a 16-colour picture")
        if any(two[y][x] != WHITE for x in (0, 59) for y in (0, 83)):
            problems.append("lightbulb@2x.png does not sit on white")
    if "splash" in pictures:
        _, two, info = pictures["splash"]
        if info["colour_type"] != 3 or len(info["palette"]) > 256:
            problems.append("splash@2x.png is not a 256-colour picture")
        # The labels are drawn at twice the size there too.
        worst = min(contrast_with_white(two[y][x]) for y in range(332, 374) for x in range(640))
        if worst < 4.5:
            problems.append(f"splash@2x.png: white labels reach only {worst:.2f}:1 contrast "
                            "in rows 332-373")


def check(resources):
    problems = []
    images = os.path.join(resources, "images")
    _check_2x(images, problems)
    for name in glyphs.GLYPHS:
        for form, faces in ((name, LIGHT_FACES), (name + "-dark", DARK_FACES)):
            pixels, _ = pngio.read(os.path.join(images, form + ".png"))
            if (len(pixels[0]), len(pixels)) != (16, 16):
                problems.append(f"{form}.png is not 16 x 16")
            elif not any(c[3] == 0 for row in pixels for c in row):
                problems.append(f"{form}.png has no transparent pixels")
            else:
                _check_outlines(form + ".png", pixels, faces, problems)

    _check_lcd(os.path.join(images, "preview_screen.png"), (54, 39), (10, 9, 43, 30),
               [(10, 10, 19, 29), (22, 10, 31, 29), (34, 10, 43, 29)], problems)
    # The three slots of the preview: the gaps between them are glass too.
    pixels, _ = pngio.read(os.path.join(images, "preview_screen.png"))
    for gap in (20, 21, 32, 33):
        if any(pixels[y][gap] != GLASS for y in range(10, 30)):
            problems.append(f"preview_screen.png: slot gap column {gap} is not glass")
    _check_lcd(os.path.join(images, "loadchar_lcd.png"), (45, 69), (13, 15, 32, 54),
               [(13, 15, 32, 54)], problems)

    pixels, info = pngio.read(os.path.join(images, "lightbulb.png"))
    if (len(pixels[0]), len(pixels)) != (30, 42):
        problems.append("lightbulb.png is not 30 x 42")
    if info["colour_type"] != 3 or len(info["palette"]) > 16:
        problems.append("lightbulb.png is not a 16-colour picture")
    if any(pixels[y][x] != WHITE for x in (0, 29) for y in (0, 41)):
        problems.append("lightbulb.png does not sit on white")

    pixels, info = pngio.read(os.path.join(images, "splash.png"))
    if (len(pixels[0]), len(pixels)) != (320, 240):
        problems.append("splash.png is not 320 x 240")
    else:
        if info["colour_type"] != 3 or len(info["palette"]) > 256:
            problems.append("splash.png is not a 256-colour picture")
        worst = min(contrast_with_white(pixels[y][x]) for y in range(166, 187) for x in range(320))
        if worst < 4.5:
            problems.append(f"splash.png: white labels reach only {worst:.2f}:1 contrast in rows 166-186")

    icons = os.path.join(resources, "icons")
    if not os.path.isfile(os.path.join(icons, "celvora.svg")):
        problems.append("icons/celvora.svg is missing")
    for size in list(icon.PIXEL_SIZES) + list(icon.SVG_SIZES):
        path = os.path.join(icons, "hicolor", str(size), "celvora.png")
        if not os.path.isfile(path):
            problems.append(f"{path} is missing")
            continue
        pixels, _ = pngio.read(path)
        if (len(pixels[0]), len(pixels)) != (size, size):
            problems.append(f"{path} is not {size} x {size}")
    return problems


def main():
    problems = check(os.path.dirname(HERE))
    for p in problems:
        print("problem:", p)
    if not problems:
        print("all pictures check out")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
