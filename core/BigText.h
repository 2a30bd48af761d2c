#pragma once
// Big text on a display: `{big:clock:12:45}` in a screen's line puts "12:45" in the big
// font "clock" with its top left cell where the placeholder stands. Each character takes
// the font's cell size, glyph beside glyph with no gap, as big-digit clocks draw them. A
// space the font has no glyph for is blank cells of that size.
#include <string>
#include <string_view>
#include <vector>

#include "BigFontCells.h"
#include "DisplayText.h"

namespace core {

struct BigTextCell {
    int column;
    int line;
    BigCell cell;
};

struct BigTextLayout {
    // The cells the text writes, all on the display, character after character, each
    // character's cells in the controller's order.
    std::vector<BigTextCell> cells;
    // The font's patterns the cells use (indices into BigFontCells::patterns), ascending:
    // what the screen's allocation must give CGRAM slots.
    std::vector<int> patterns;
    // What could not be drawn: 'big font "clock" has no "7"' (its place is left blank), or
    // 'big text "12:45" runs past the display's right edge: it needs columns 7 to 16, the
    // display has 8' (the cells past the edge are not drawn).
    std::vector<std::string> problems;
};

// text (UTF-8) in font, whose cells are `cells` (SplitBigFont or a fit of it), from
// (column, line) on a display of size.
BigTextLayout LayoutBigText(const TBigFont& font, const BigFontCells& cells, std::string_view text,
                            int column, int line, DisplaySize size);

}  // namespace core
