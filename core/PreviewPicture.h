#pragma once
// The two LCD pictures, painted dot by dot: the editor's preview (a lead ROM character, the
// character and a follow ROM character on the glass of the 54 x 39 preview screen) and the
// Load Character picture. The windows and `celvora render` all paint through these, with
// the dot places of LcdGeometry.h and the colours of LcdColours.h.
#include <QImage>
#include <QRect>
#include <cstdint>

#include "CharPattern.h"
#include "CharacterRom.h"

namespace core {

constexpr int kPreviewScaleMax = 64;

// An LCD colour ($00BBGGRR) as the pixel value of an RGB32 picture.
QRgb LcdRgb(std::uint32_t colour);

// Each painter fills rectangles of picture and returns the area it changed, clipped to
// the picture, so a widget showing it repaints only that.

// The glass behind the three slots and the gaps between them, unlit.
QRect PaintPreviewBackground(QImage& picture);
// One dot: slot 0 to 2 (lead, edited, follow), row 0 to 10, bit 4 (left) to 0 (right).
QRect PaintPreviewDot(QImage& picture, int slot, int row, int bit, bool lit);
// All 55 dots of a slot, row by row from the top, each row from the left; rows 8 to 10
// are lit only in 5 x 10 mode.
QRect PaintPreviewChar(QImage& picture, int slot, const TCharPattern& glyph, FontMode mode);

// The preview as a picture on its own: base is the program's preview screen
// (":/images/preview_screen.png"), the lead and follow characters come from the ROM. The
// result is scaled by scale (1 to kPreviewScaleMax) without smoothing, so every dot stays
// a sharp square.
QImage RenderPreview(const QImage& base, const TCharPattern& pattern, FontMode mode, int leadCode,
                     int followCode, int scale, RomCode rom = RomCode::A00);

// The Load Character picture: the glass behind its one character, and a glyph's rows 0
// to 9 (row 10 is blank in every ROM glyph and has no place in the picture).
QRect PaintLoadCharBackground(QImage& picture);
QRect PaintLoadCharGlyph(QImage& picture, const TCharPattern& glyph);

}  // namespace core
