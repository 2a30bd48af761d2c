"""Rendering SVG files with rsvg-convert (Debian package librsvg2-bin)."""

import os
import shutil
import subprocess
import tempfile

import pngio


def require_rsvg():
    if shutil.which("rsvg-convert") is None:
        raise SystemExit("rsvg-convert not found: apt-get install librsvg2-bin")


def svg_to_png(svg_path, out_path, size=None, zoom=1):
    args = ["rsvg-convert"]
    if size:
        args += ["-w", str(size), "-h", str(size)]
    if zoom != 1:
        args += ["--zoom", str(zoom)]
    subprocess.run(args + [svg_path, "-o", out_path], check=True)


def svg_pixels(svg_path, zoom=1):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "render.png")
        svg_to_png(svg_path, out, zoom=zoom)
        pixels, _ = pngio.read(out)
    return pixels
