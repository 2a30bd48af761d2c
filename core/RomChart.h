#pragma once
// The whole character ROM as text, for a quick look in a terminal: the 16 x 16 chart of
// the datasheets (the column is a code's high hexadecimal digit, the row its low one),
// printed as two halves, codes $00 to $7F and $80 to $FF, each 60 columns wide. Every
// glyph is drawn with '#' and '.' in as many rows as the ROM's glyphs use (RomRowsUsed: 10
// for A00, whose descenders reach row 9; 8 for A02); codes the ROM does not define (the
// CGRAM codes 0 to 15, and A00's 16 to 31) are left blank.
#include <string>

#include "CharacterRom.h"

namespace core {

std::string RomChartText(RomCode rom);

}  // namespace core
