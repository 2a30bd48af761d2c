#pragma once
// A big font: characters drawn over several display cells (a clock's digits two cells
// high), in 5 x 7 mode. A glyph's dots cover its whole cell grid, 5 dots a cell across and
// 8 rows a cell down (the cursor line included), cell after cell with no gap; the display
// shows them with the glass between its cells.
//
// The cells of a glyph are numbered as the controller is sent them: row by row of cells
// from the top, each row from the left (cell = cellRow * columns + cellColumn).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CharPattern.h"

constexpr int kBigCellDotRows = 8;  // the rows of a cell a big glyph draws: 0 to 7

struct BigCellSize {
    int columns = 2;
    int rows = 2;
    constexpr int Cells() const { return columns * rows; }
    constexpr int DotColumns() const { return columns * kDotColumns; }
    constexpr int DotRows() const { return rows * kBigCellDotRows; }
    constexpr bool operator==(const BigCellSize&) const = default;
};

// The cell sizes a big font may have, as "COLUMNSxROWS".
inline constexpr BigCellSize kBigCellSizes[] = {{1, 2}, {2, 2}, {3, 2}, {2, 3}, {3, 3}, {3, 4}};

// "2x2".
std::string BigCellSizeTag(BigCellSize size);
// One of kBigCellSizes from its tag; nothing for any other text.
std::optional<BigCellSize> ParseBigCellSize(std::string_view text);
// "1x2, 2x2, 3x2, 2x3, 3x3, 3x4", for messages.
std::string BigCellSizeList();

// One row of dots of a whole glyph: the leftmost dot is bit DotColumns() - 1, so each
// cell's five dots read as a pattern row does (bit 4 at the left).
using BigDotRow = std::uint16_t;
// A glyph's dots, DotRows() rows from the top.
using BigDots = std::vector<BigDotRow>;

struct BigGlyph {
    std::string character;  // the one character it stands for, UTF-8: "0", ":", "°"
    BigDots dots;
    bool operator==(const BigGlyph&) const = default;
};

struct TBigFont {
    std::string name;
    BigCellSize size;
    std::vector<BigGlyph> glyphs;
    bool operator==(const TBigFont&) const = default;
};

// All dots unlit, of the size's shape.
BigDots BlankBigDots(BigCellSize size);

bool BigDot(const BigDots& dots, BigCellSize size, int x, int y);
void SetBigDot(BigDots& dots, BigCellSize size, int x, int y, bool lit);

// Rows 0 to 7 of one cell (rows 8 to 10 stay 0).
TCharPattern BigCellPattern(const BigDots& dots, BigCellSize size, int cell);
// Puts rows 0 to 7 of pattern (bits 0 to 4) into the cell.
void SetBigCellPattern(BigDots& dots, BigCellSize size, int cell, const TCharPattern& pattern);

// The glyph that stands for character, if the font has one.
const BigGlyph* FindBigGlyph(const TBigFont& font, std::string_view character);

// Lit dots of a over the whole glyph that b has unlit or the other way round (a and b of
// one shape).
int BigDotsDifference(const BigDots& a, const BigDots& b);
