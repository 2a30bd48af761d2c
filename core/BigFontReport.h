#pragma once
// A fit as text, what `celvora screens FILE --fit FONT` prints:
//
//   clock: 2x2, 10 glyphs, 7 of 8 custom characters, 3 wrong dots
//   patterns:
//     0     1     2     ...
//     ##### ##### ##... ...
//     (8 rows)
//   glyphs:
//     "0": 0 1 / 2 3
//     "1": $20 4 / $20 4
//     "7": 5 6 / $20 4, 3 wrong dots
//       ##########
//       ....X...##
//       ....o...##
//       ...
//
// Cells are pattern numbers or ROM codes ($20 the blank, $FF A00's full block), a glyph's
// rows of cells apart by " / ". A glyph with wrong dots is drawn as the display shows it,
// "X" where the display lights a dot the drawing has unlit and "o" where it leaves a drawn
// dot unlit. The first line ends in "exact" when no dot is wrong.
#include <string>

#include "BigFontFit.h"

namespace core {

std::string BigFitReport(const TBigFont& font, const BigFontFit& fit, int budget);

// "5", "$20": how the report names a cell.
std::string BigCellText(BigCell cell);

}  // namespace core
