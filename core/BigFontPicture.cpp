/*
 * Paints big glyphs and rows of cell patterns into images, using the display picture's own sizes,
 * colours and cell painter so that they match it. A glyph is treated as a small display of its own
 * cells. Marks are painted last, over the finished dots, since they only change colours.
 */
#include "BigFontPicture.h"

namespace core {

BigMarkColours MarkColoursOf(Backlight backlight) {
    // Red on every backlight: far from each glass, its lit and its unlit dots.
    if (backlight == Backlight::Amber) return {qRgb(0xB0, 0x00, 0x40), qRgb(0xFF, 0x60, 0x90)};
    return {qRgb(0xC8, 0x10, 0x10), qRgb(0xFF, 0x90, 0x90)};
}

QSize BigGlyphPictureSize(BigCellSize size, int scale) {
    return DisplayPictureSize({size.columns, size.rows}, FontMode::Font5x7, scale);
}

QImage RenderBigGlyph(const BigDots& dots, BigCellSize size, const BigDots& marks,
                      Backlight backlight, int scale) {
    QImage picture(BigGlyphPictureSize(size, scale), QImage::Format_RGB32);
    // A new QImage's pixels are undefined, so the glass is filled in before any cell is painted.
    picture.fill(ColoursOf(backlight).glass);
    // Cells count along a row, then down: in a 2x2 glyph, cell 2 is column 0 of row 1.
    for (int c = 0; c < size.Cells(); ++c)
        PaintDisplayCell(picture, c % size.columns, c / size.columns, BigCellPattern(dots, size, c),
                         FontMode::Font5x7, backlight, scale);
    if (marks.empty()) return picture;
    const BigMarkColours colours = MarkColoursOf(backlight);
    for (int y = 0; y < size.DotRows(); ++y)
        for (int x = 0; x < size.DotColumns(); ++x) {
            if (!BigDot(marks, size, x, y)) continue;
            // Finds the cell and the dot in it. Bits count from the right, so with 5 dots to a
            // cell x = 6 is cell column 1, bit 4 - 1 = 3.
            const QRect dot =
                DisplayDotRect(x / kDotColumns, y / kBigCellDotRows, y % kBigCellDotRows,
                               kDotColumns - 1 - x % kDotColumns, scale, FontMode::Font5x7);
            const QRgb colour = BigDot(dots, size, x, y) ? colours.lit : colours.unlit;
            // QRect's bottom and right are the last pixels inside it, hence <=.
            for (int py = dot.top(); py <= dot.bottom(); ++py)
                for (int px = dot.left(); px <= dot.right(); ++px) picture.setPixel(px, py, colour);
        }
    return picture;
}

QImage RenderCellPatterns(const std::vector<TCharPattern>& patterns, Backlight backlight,
                          int scale) {
    const int count = static_cast<int>(patterns.size());
    if (count == 0) return {};
    QImage picture(DisplayPictureSize({count, 1}, FontMode::Font5x7, scale), QImage::Format_RGB32);
    picture.fill(ColoursOf(backlight).glass);
    for (int p = 0; p < count; ++p)
        PaintDisplayCell(picture, p, 0, patterns[static_cast<std::size_t>(p)], FontMode::Font5x7,
                         backlight, scale);
    return picture;
}

}  // namespace core
