#pragma once
// Fit to Eight: a big font drawn freely, shown through at most `budget` custom characters
// and the ROM's own glyphs, with as few wrong dots over the whole font as can be found.
//
// Every distinct cell of the drawing goes to one custom pattern or to its nearest ROM glyph
// (any glyph of the ROM, rows 0 to 7; the blank and A00's full block are the usual ones).
// A pattern is the dot-by-dot majority of the cells it stands for (a tie is unlit), the
// best centre for them; the cells are grouped by agglomeration and then improved by local
// search with deterministic restarts, so the same font always gets the same fit. A drawing
// with no more distinct non-ROM cells than the budget fits exactly.
#include <vector>

#include "BigFontCells.h"

namespace core {

struct BigFontFit {
    BigFontCells cells;  // at most `budget` patterns
    TBigFont fitted;     // the font as those cells show it: what applying the fit makes it
    // Per glyph, the dots where fitted differs from the drawing (a set bit is a wrong dot).
    std::vector<BigDots> wrong;
    int wrongDots = 0;  // over the whole font
    bool Exact() const { return wrongDots == 0; }
};

// budget: the custom characters the font may use (8 in 5 x 7 mode less those the screens
// need beside it); clamped to 0..8.
BigFontFit FitBigFont(const TBigFont& font, int budget, RomCode rom);

}  // namespace core
