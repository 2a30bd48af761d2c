"""Minimal PNG reading and writing with the standard library only.

Pictures are lists of rows of (r, g, b, a) tuples. Writing keeps the file
free of gamma and colour-space chunks, so every loader sees the exact colours.
"""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _pack_rows(rows, bit_depth):
    """Filter type 0 for every row; indices packed to bit_depth bits."""
    out = bytearray()
    per_byte = 8 // bit_depth
    for row in rows:
        out.append(0)
        if bit_depth == 8:
            out.extend(row)
            continue
        for start in range(0, len(row), per_byte):
            byte = 0
            group = row[start:start + per_byte]
            for i, value in enumerate(group):
                byte |= value << (8 - bit_depth * (i + 1))
            out.append(byte)
    return bytes(out)


def write_indexed(path, pixels, palette=None, bit_depth=8, pad_to=None):
    """Write pixels as a palette PNG.

    palette: optional list of RGBA colours that must come first, in this order
    (so fixed colours keep fixed indexes). Colours found in the picture are
    appended. pad_to fills the palette up to that many entries (e.g. 256 for a
    full 256-colour palette) with black.
    """
    colours = list(palette or [])
    index = {c: i for i, c in enumerate(colours)}
    rows = []
    for row in pixels:
        line = []
        for c in row:
            if c[3] == 0:
                c = (0, 0, 0, 0)
            if c not in index:
                index[c] = len(colours)
                colours.append(c)
            line.append(index[c])
        rows.append(line)
    if len(colours) > (1 << bit_depth):
        raise ValueError(f"{path}: {len(colours)} colours do not fit {bit_depth} bits")
    if pad_to:
        colours += [(0, 0, 0, 255)] * (pad_to - len(colours))
    height, width = len(pixels), len(pixels[0])
    plte = b"".join(bytes(c[:3]) for c in colours)
    alphas = [c[3] for c in colours]
    while alphas and alphas[-1] == 255:
        alphas.pop()
    data = b"\x89PNG\r\n\x1a\n"
    data += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, 3, 0, 0, 0))
    data += _chunk(b"PLTE", plte)
    if alphas:
        data += _chunk(b"tRNS", bytes(alphas))
    data += _chunk(b"IDAT", zlib.compress(_pack_rows(rows, bit_depth), 9))
    data += _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def write_rgba(path, pixels):
    height, width = len(pixels), len(pixels[0])
    rows = [bytes(v for c in row for v in c) for row in pixels]
    data = b"\x89PNG\r\n\x1a\n"
    data += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += _chunk(b"IDAT", zlib.compress(_pack_rows(rows, 8), 9))
    data += _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def _unfilter(raw, width, height, bpp):
    stride = (int(width * bpp * 8) + 7) // 8
    out = []
    prev = bytearray(stride)
    pos = 0
    step = max(1, int(bpp))
    for _ in range(height):
        ftype = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = prev[i]
            c = prev[i - step] if i >= step else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        out.append(line)
        prev = line
    return out


def read(path):
    """Read an 8-bit RGB/RGBA/grey or 1/2/4/8-bit palette PNG (no interlace).

    Returns (pixels, info) where info holds 'palette' (list of RGBA, or None)
    and 'bit_depth'.
    """
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos = 8
    idat = b""
    palette = None
    trns = b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if interlace:
                raise ValueError(f"{path}: interlaced PNG not supported")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    if ctype != 3 and depth != 8:
        raise ValueError(f"{path}: only 8-bit direct colour supported")
    lines = _unfilter(raw, width, height, channels * depth / 8)
    rgba_palette = None
    if palette is not None:
        rgba_palette = [p + ((trns[i] if i < len(trns) else 255),) for i, p in enumerate(palette)]
    pixels = []
    for line in lines:
        row = []
        for x in range(width):
            if ctype == 3:
                per = 8 // depth
                byte = line[x // per]
                shift = 8 - depth * (x % per + 1)
                row.append(rgba_palette[(byte >> shift) & ((1 << depth) - 1)])
            elif ctype == 6:
                row.append(tuple(line[4 * x:4 * x + 4]))
            elif ctype == 2:
                row.append(tuple(line[3 * x:3 * x + 3]) + (255,))
            elif ctype == 4:
                row.append((line[2 * x],) * 3 + (line[2 * x + 1],))
            else:
                row.append((line[x],) * 3 + (255,))
        pixels.append(row)
    return pixels, {"palette": rgba_palette, "bit_depth": depth, "colour_type": ctype}
