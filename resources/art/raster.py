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


def scale2x(pixels):
    """Twice the size of pixel art without blurring it (the Scale2x rule): each pixel
    becomes a 2 x 2 block whose corners take a neighbour's colour where two neighbours
    of that colour meet there diagonally, so staircases turn into smoother slopes while
    straight edges, outlines and colours stay exact."""
    height, width = len(pixels), len(pixels[0])

    def at(x, y):
        return pixels[min(max(y, 0), height - 1)][min(max(x, 0), width - 1)]

    out = [[None] * (2 * width) for _ in range(2 * height)]
    for y in range(height):
        for x in range(width):
            p = pixels[y][x]
            up, right, left, down = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            out[2 * y][2 * x] = up if left == up and left != down and up != right else p
            out[2 * y][2 * x + 1] = right if up == right and up != left and right != down else p
            out[2 * y + 1][2 * x] = left if down == left and down != right and left != up else p
            out[2 * y + 1][2 * x + 1] = down if right == down and right != up and down != left else p
    return out
