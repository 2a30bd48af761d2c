#pragma once
// A big glyph as the display shows it: its cells on the glass with the display's gaps
// between cells, each dot where the display picture puts it (DisplayPicture.h), and marked
// dots (a fit's wrong dots) in colours of their own, so a lit dot the drawing does not
// have and an unlit one it does are told apart. The big-font editor and `celvora` draw
// through this.
#include <QImage>
#include <vector>

#include "BigFont.h"
#include "DisplayPicture.h"

namespace core {

struct BigMarkColours {
    QRgb lit;    // marked and lit
    QRgb unlit;  // marked and unlit
};
BigMarkColours MarkColoursOf(Backlight backlight);

QSize BigGlyphPictureSize(BigCellSize size, int scale);
// marks is empty or of dots' shape.
QImage RenderBigGlyph(const BigDots& dots, BigCellSize size, const BigDots& marks,
                      Backlight backlight, int scale);
// Cell patterns side by side on the glass, as the display shows each (a font's custom
// characters); a null image for none.
QImage RenderCellPatterns(const std::vector<TCharPattern>& patterns, Backlight backlight,
                          int scale);

}  // namespace core
