"""Reduce a picture to a palette of at most 256 colours (median cut, no
dithering), so the result can be stored as a palette PNG."""


def _box_stats(box):
    lo = [min(c[i] for c, _ in box) for i in range(3)]
    hi = [max(c[i] for c, _ in box) for i in range(3)]
    spans = [hi[i] - lo[i] for i in range(3)]
    channel = max(range(3), key=lambda i: spans[i])
    weight = sum(n for _, n in box)
    return spans[channel], channel, weight


def _split(box, channel):
    box.sort(key=lambda cn: cn[0][channel])
    total = sum(n for _, n in box)
    running = 0
    for i, (_, n) in enumerate(box):
        running += n
        if running * 2 >= total:
            cut = min(max(i + 1, 1), len(box) - 1)
            return box[:cut], box[cut:]
    return box[:-1], box[-1:]


def _average(box):
    total = sum(n for _, n in box)
    return tuple((sum(c[i] * n for c, n in box) + total // 2) // total for i in range(3)) + (255,)


def median_cut(pixels, colours=256):
    histogram = {}
    for row in pixels:
        for c in row:
            key = c[:3]
            histogram[key] = histogram.get(key, 0) + 1
    if len(histogram) <= colours:
        return [[c[:3] + (255,) for c in row] for row in pixels]
    boxes = [list(histogram.items())]
    while len(boxes) < colours:
        # Split the box whose colours spread most, weighted by how many
        # pixels it covers, so large smooth areas keep their shades.
        scored = [(_box_stats(b), i) for i, b in enumerate(boxes) if len(b) > 1]
        if not scored:
            break
        (span, channel, weight), index = max(scored, key=lambda s: s[0][0] * (s[0][2] ** 0.5))
        if span == 0:
            break
        a, b = _split(boxes.pop(index), channel)
        boxes += [a, b]
    mapping = {}
    for box in boxes:
        average = _average(box)
        for c, _ in box:
            mapping[c] = average
    return [[mapping[c[:3]] for c in row] for row in pixels]
