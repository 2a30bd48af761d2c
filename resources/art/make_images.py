#!/usr/bin/env python3
"""Regenerate every picture of the program from the sources in this folder:

    python3 resources/art/make_images.py

writes resources/images/*.png (compiled into the program; the tool-bar and
menu pictures, the bulb and the splash also as name@2x.png, the tool-bar and
menu pictures also in their dark-desktop form name-dark.png), the program icon
resources/icons/celvora.svg with its PNG sizes under resources/icons/hicolor/,
and then checks the results (check_images.py). Needs python3 and
rsvg-convert (librsvg2-bin) for the two SVG pictures.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import bulb  # noqa: E402
import check_images  # noqa: E402
import glyphs  # noqa: E402
import icon  # noqa: E402
import lcd  # noqa: E402
import pngio  # noqa: E402
import quantize  # noqa: E402
import render  # noqa: E402

RESOURCES = os.path.dirname(HERE)
IMAGES = os.path.join(RESOURCES, "images")
ICONS = os.path.join(RESOURCES, "icons")


def main():
    render.require_rsvg()
    os.makedirs(IMAGES, exist_ok=True)
    # Beside each tool-bar and menu picture, the bulb and the splash, a name@2x.png twice
    # the size, which Qt picks on screens with a device pixel ratio of 2.
    for name in glyphs.GLYPHS:
        pngio.write_indexed(os.path.join(IMAGES, name + ".png"), glyphs.pixels(name))
        pngio.write_indexed(os.path.join(IMAGES, name + "@2x.png"), glyphs.pixels_2x(name))
        pngio.write_indexed(os.path.join(IMAGES, name + "-dark.png"), glyphs.pixels_dark(name))
        pngio.write_indexed(os.path.join(IMAGES, name + "-dark@2x.png"),
                            glyphs.pixels_dark_2x(name))
    # The two LCD pictures carry a full 256-colour palette holding both dot
    # colours exactly.
    pngio.write_indexed(os.path.join(IMAGES, "preview_screen.png"), lcd.preview_screen().pixels,
                        lcd.PALETTE, pad_to=256)
    pngio.write_indexed(os.path.join(IMAGES, "loadchar_lcd.png"), lcd.loadchar_lcd().pixels,
                        lcd.PALETTE, pad_to=256)
    splash_svg = os.path.join(HERE, "splash.svg")
    for scale, suffix in ((1, ""), (2, "@2x")):
        pngio.write_indexed(os.path.join(IMAGES, f"lightbulb{suffix}.png"),
                            bulb.lightbulb(scale).pixels, bulb.PALETTE, bit_depth=4, pad_to=16)
        splash = quantize.median_cut(render.svg_pixels(splash_svg, zoom=scale), 256)
        pngio.write_indexed(os.path.join(IMAGES, f"splash{suffix}.png"), splash)

    svg_path = os.path.join(ICONS, "celvora.svg")
    os.makedirs(ICONS, exist_ok=True)
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(icon.svg())
    for size in sorted(list(icon.PIXEL_SIZES) + list(icon.SVG_SIZES)):
        folder = os.path.join(ICONS, "hicolor", str(size))
        os.makedirs(folder, exist_ok=True)
        out = os.path.join(folder, "celvora.png")
        if size in icon.PIXEL_SIZES:
            pngio.write_rgba(out, icon.pixel_icon(size).pixels)
        else:
            render.svg_to_png(svg_path, out, size)

    problems = check_images.check(RESOURCES)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    print("pictures written" + (" with problems" if problems else " and checked"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
