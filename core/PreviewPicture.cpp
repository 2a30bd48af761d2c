/*
 * Paints character patterns as LCD dots into a QImage. The painters all fill through FillRect and
 * return the area they changed, so a caller can refresh just that part. RenderPreview builds a
 * complete picture on a copy of base: background first, then three characters, then scaling.
 */
#include "PreviewPicture.h"

#include "LcdColours.h"
#include "LcdGeometry.h"
#include "uBitWise.h"

namespace core {

namespace {

constexpr int kLoadCharRows = 10;

// Rectangles as left, top, right, bottom with the right and bottom edges excluded.
QRect FillRect(QImage& picture, const LcdRect& r, std::uint32_t colour) {
    // Clipping keeps setPixel inside the picture; a rectangle wholly outside gives an empty area
    // and the loops do not run. The bottom and right of a QRect are its last pixels, hence the <=
    // below.
    const QRect area = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top) & picture.rect();
    const QRgb value = LcdRgb(colour);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) picture.setPixel(x, y, value);
    return area;
}

}  // namespace

QRgb LcdRgb(std::uint32_t colour) {
    return qRgb(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

QRect PaintPreviewBackground(QImage& picture) {
    return FillRect(picture, kPreviewBackground, clLcdPixelOff);
}

QRect PaintPreviewDot(QImage& picture, int slot, int row, int bit, bool lit) {
    return FillRect(picture, PreviewDot(slot, row, bit), lit ? clLcdPixelOn : clLcdPixelOff);
}

QRect PaintPreviewChar(QImage& picture, int slot, const TCharPattern& glyph, FontMode mode) {
    QRect changed;
    for (int row = 0; row < kPatternRows; ++row) {
        // Rows below the eighth are painted unlit in 5 x 7 mode instead of being skipped, which
        // clears dots left by an earlier 5 x 10 character.
        const bool shown = row <= 7 || mode == FontMode::Font5x10;
        for (int bit = kDotColumns - 1; bit >= 0; --bit)
            changed |= PaintPreviewDot(picture, slot, row, bit,
                                       shown && uBitWise::TestBit(glyph[row], bit));
    }
    return changed;
}

QImage RenderPreview(const QImage& base, const TCharPattern& pattern, FontMode mode, int leadCode,
                     int followCode, int scale, RomCode rom) {
    // In a 32-bit format setPixel takes a colour; in an indexed one it would take a palette index.
    QImage picture = base.convertToFormat(QImage::Format_RGB32);
    PaintPreviewBackground(picture);
    PaintPreviewChar(picture, 0, RomGlyph(rom, leadCode), mode);
    PaintPreviewChar(picture, 1, pattern, mode);
    PaintPreviewChar(picture, 2, RomGlyph(rom, followCode), mode);
    // Fast transformation does not blend neighbouring pixels, so dot edges stay sharp: at scale 3
    // each pixel becomes a 3 x 3 block.
    return picture.scaled(picture.width() * scale, picture.height() * scale, Qt::IgnoreAspectRatio,
                          Qt::FastTransformation);
}

QRect PaintLoadCharBackground(QImage& picture) {
    return FillRect(picture, kLoadCharGlyphArea, clLcdPixelOff);
}

QRect PaintLoadCharGlyph(QImage& picture, const TCharPattern& glyph) {
    // Starts null, and uniting a null rectangle with another gives the other.
    QRect changed;
    for (int row = 0; row < kLoadCharRows; ++row)
        for (int bit = kDotColumns - 1; bit >= 0; --bit)
            changed |= FillRect(picture, LoadCharDot(row, bit),
                                uBitWise::TestBit(glyph[row], bit) ? clLcdPixelOn : clLcdPixelOff);
    return changed;
}

}  // namespace core
