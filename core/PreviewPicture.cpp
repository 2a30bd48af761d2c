#include "PreviewPicture.h"

#include "LcdColours.h"
#include "LcdGeometry.h"
#include "uBitWise.h"
#include "uLCDmap.h"

namespace core {

namespace {

QRgb LcdColour(std::uint32_t c) {
    return qRgb(ColourRed(c), ColourGreen(c), ColourBlue(c));
}

// Rectangles as left, top, right, bottom with the right and bottom edges excluded.
void FillRect(QImage& picture, const LcdRect& r, std::uint32_t colour) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) picture.setPixel(x, y, LcdColour(colour));
}

void DrawSlot(QImage& picture, int slot, const TCharPattern& glyph, FontMode mode) {
    for (int row = 0; row < kPatternRows; ++row) {
        for (int bit = kDotColumns - 1; bit >= 0; --bit) {
            const bool shown = row <= 7 || mode == FontMode::Font5x10;
            const bool lit = shown && uBitWise::TestBit(glyph[row], bit);
            FillRect(picture, PreviewDot(slot, row, bit), lit ? clLcdPixelOn : clLcdPixelOff);
        }
    }
}

}  // namespace

QImage RenderPreview(const QImage& base, const TCharPattern& pattern, FontMode mode, int leadCode,
                     int followCode, int scale) {
    QImage picture = base.convertToFormat(QImage::Format_RGB32);
    FillRect(picture, kPreviewBackground, clLcdPixelOff);
    DrawSlot(picture, 0, CharRom[leadCode], mode);
    DrawSlot(picture, 1, pattern, mode);
    DrawSlot(picture, 2, CharRom[followCode], mode);
    return picture.scaled(picture.width() * scale, picture.height() * scale, Qt::IgnoreAspectRatio,
                          Qt::FastTransformation);
}

}  // namespace core
