#pragma once
// The picture of a whole character display, as the controller shows the codes it is sent:
// ROM glyphs from the chosen ROM, codes 0 to 15 from the set through the CGRAM addressing
// (CharacterSet.h), every row of a character cell the controller drives (8 in 5 x 7 mode,
// the cursor line included; 11 in 5 x 10 mode). The set window and `celvora render` draw
// through these.
//
// Geometry at scale s (pixels): a dot is s x s; dots of a character stand DotGap(s) apart
// (s / 4, at least 1), so the glass shows between them; characters and display lines are s
// apart; a margin of 2s of glass surrounds them. Every dot position is painted, unlit ones
// in a colour a little off the glass, as on a real display.
#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CharacterRom.h"
#include "CharacterSet.h"
#include "DisplayText.h"

namespace core {

enum class Backlight { Green, Blue, Amber };

// Green with dark dots (the default), blue with white dots, amber with dark dots.
struct BacklightColours {
    QRgb glass;
    QRgb unlit;
    QRgb lit;
};
BacklightColours ColoursOf(Backlight backlight);
// "green", "blue", "amber", as options spell them.
const char* BacklightTag(Backlight backlight);
std::optional<Backlight> ParseBacklight(std::string_view text);

constexpr int kDisplayScaleMax = 32;

// The gap between two dots of a character at scale.
constexpr int DotGap(int scale) {
    return scale / 4 > 1 ? scale / 4 : 1;
}
// The picture of a display of size in mode at scale (1 to kDisplayScaleMax).
QSize DisplayPictureSize(DisplaySize size, FontMode mode, int scale);
// The largest scale (at least 1, at most kDisplayScaleMax) whose picture fits in area.
int DisplayScaleToFit(DisplaySize size, FontMode mode, QSize area);
// The dot of character (column, line) at row (0 to 10) and bit (4 = left to 0 = right).
QRect DisplayDotRect(int column, int line, int row, int bit, int scale, FontMode mode);

// The controller ignores the 5 x 10 font on a display of two or more lines: it shows
// 8-row cells and reads the character memory as eight characters of 8 bytes, so code c
// (0 to 15) shows bytes 8 (c mod 8) on. A 5 x 10 character k, loaded at byte 16 k with its
// 11 rows (zeros after them), then shows its rows 0 to 7 at codes 2k and 2k + 8, and its
// rows 8 to 10 at the top of otherwise blank codes 2k + 1 and 2k + 9.
bool FontIgnored(FontMode mode, int lines);
// The set as that controller shows it: a 5 x 7 set of those eight 8-byte characters where
// FontIgnored(set.mode, lines), else set itself.
TCharacterSet SetAsShown(const TCharacterSet& set, int lines);

// What code shows in the set's mode: its CGRAM slot for 0 to 15, else the ROM's glyph
// (blank where the ROM has none).
TCharPattern CodeGlyph(const TCharacterSet& set, RomCode rom, int code);

// Paints one character cell of a display picture (every dot position of the mode's rows)
// and returns the area it changed.
QRect PaintDisplayCell(QImage& picture, int column, int line, const TCharPattern& glyph,
                       FontMode mode, Backlight backlight, int scale);

// The whole display: one picture line per entry of lines (ParseDisplayText gives them all
// of one length), each code drawn by CodeGlyph from SetAsShown(set, lines.size()).
QImage RenderDisplay(const std::vector<DisplayLine>& lines, const TCharacterSet& set, RomCode rom,
                     Backlight backlight, int scale);
// One character on a display of one character: the mode's rows of glyph.
QImage RenderCharacter(const TCharPattern& glyph, FontMode mode, Backlight backlight, int scale);
// One slot of the set as a display of one character (its hidden rows stay hidden).
QImage RenderSlotThumbnail(const TCharacterSet& set, int slot, Backlight backlight, int scale);

}  // namespace core
