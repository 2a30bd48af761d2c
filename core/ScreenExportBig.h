#pragma once
// The big fonts of a screens project in its exported code: per font its characters, the
// cells of each glyph (its patterns as glyphs of the screens' table, ROM codes as they are)
// and FONT_print_big(column, row, text), which draws text in the font anywhere on the
// display while any screen shows.
//
// FONT_print_big keeps every pattern it finds in CGRAM where it is, and writes a missing one
// into a slot the screen shown last leaves alone and that holds none of the font's patterns,
// keeping track of it with the screens' code, so neither the screen's glyphs nor big text
// drawn earlier change. The screens leave a font at least as many slots as it has patterns
// (it is fitted to them), so on the screens that show it every pattern finds one; elsewhere
// a cell whose pattern finds no slot is drawn blank. Characters the font lacks are blank
// cells, and nothing is drawn past the display's edge, as on the screens.
#include <string>
#include <vector>

#include "ScreenPlan.h"

namespace core {

struct ScreenTables;

struct BigFontTable {
    std::string font;   // its name: the prefix of its tables and function
    std::string title;  // for comments: its name in quotes
    BigCellSize size;
    std::vector<std::string> characters;  // per glyph, UTF-8
    std::vector<int> patternGlyph;        // per pattern: its glyph in the screens' table
    std::vector<std::vector<int>> cells;  // per glyph and cell: pattern p as p, a ROM code
};

// The tables of the fonts that have glyphs. glyphIndex gives per glyph of the plan its index
// in the screens' table, where the fonts' patterns are.
std::vector<BigFontTable> MakeBigFontTables(const ScreenProject& project, const ScreenPlan& plan,
                                            const std::vector<int>& glyphIndex);

std::string RenderBigFontsC(const ScreenTables& tables);
std::string RenderBigFontsArduino(const ScreenTables& tables);
std::string RenderBigFontsMicroPython(const ScreenTables& tables);

}  // namespace core
