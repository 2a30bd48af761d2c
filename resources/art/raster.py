"""A tiny pixel canvas: exact colours, no anti-aliasing."""


class Canvas:
    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def get(self, x, y):
        return self.pixels[y][x]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill_rect(self, left, top, right, bottom, colour):
        """Right and bottom are exclusive, like the program's own fills."""
        for y in range(max(top, 0), min(bottom, self.height)):
            for x in range(max(left, 0), min(right, self.width)):
                self.pixels[y][x] = colour

    def fill_shape(self, inside, colour, samples=4, threshold=0.5):
        """Paint every pixel whose sampled coverage by inside(x, y) reaches threshold."""
        step = 1.0 / samples
        need = threshold * samples * samples
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits and hits >= need:
                    self.pixels[y][x] = colour


def in_rounded_rect(x, y, left, top, right, bottom, radius):
    """Whether pixel (x, y) lies in the rectangle left..right, top..bottom
    (all inclusive) with corners rounded to radius pixels."""
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    dx, dy = x - cx, y - cy
    return dx * dx + dy * dy <= radius * radius + radius * 0.5
