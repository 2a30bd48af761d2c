#pragma once
// A big font as the controller shows it: a few custom characters (cell patterns) shared by
// every glyph, and for each glyph what goes into each of its cells: one of those patterns
// or a ROM code (the blank 0x20, A00's full block 0xFF, any other glyph of the ROM). The
// screens' allocation gives the patterns CGRAM slots; the export writes the patterns and
// the cell table.
#include <vector>

#include "BigFont.h"
#include "CharacterRom.h"

namespace core {

enum class BigCellKind { Pattern, Rom };

struct BigCell {
    BigCellKind kind = BigCellKind::Rom;
    int value = 0x20;  // the index into BigFontCells::patterns, or the ROM code
    constexpr bool operator==(const BigCell&) const = default;
};

struct BigFontCells {
    BigCellSize size;
    // Rows 0 to 7 of each (rows 8 to 10 are 0), numbered in the order the glyphs first
    // use them (glyph after glyph, each glyph's cells in the controller's order).
    std::vector<TCharPattern> patterns;
    // One entry per glyph of the font, in its order; each size.Cells() long.
    std::vector<std::vector<BigCell>> glyphCells;
    bool operator==(const BigFontCells&) const = default;
};

// Every distinct glyph of the ROM as a cell shows it (rows 0 to 7), with its lowest code,
// in the order of their codes.
struct RomCellGlyph {
    int code;
    TCharPattern rows;
};
const std::vector<RomCellGlyph>& RomCellGlyphs(RomCode rom);

// What a cell shows: its pattern, or rows 0 to 7 of the ROM glyph.
TCharPattern BigCellShows(const BigFontCells& cells, BigCell cell, RomCode rom);

// The font exactly as drawn: a cell that is a ROM glyph (rows 0 to 7; the lowest such
// code) uses the ROM, every other distinct cell is a pattern. Holds more than eight
// patterns when the drawing needs more.
BigFontCells SplitBigFont(const TBigFont& font, RomCode rom);

// The glyphs' dots as cells show them (name and characters kept from font, which has as
// many glyphs as cells has entries).
TBigFont BigFontOfCells(const TBigFont& font, const BigFontCells& cells, RomCode rom);

}  // namespace core
