#pragma once
// A line of a screen as typed, turned into display cells:
//   {name}           the glyph of that name
//   {big:FONT:TEXT}  TEXT in the big font FONT (BigText.h), its top left cell here; the
//                    line goes on after it; in TEXT, \{ \} and \\ are the characters
//   \xHH             character code HH (two hexadecimal digits, either case), 16 and up: the
//                    codes 0 to 15 show CGRAM slots, which the allocation gives to glyphs
//   \{  \}  \\       the characters themselves
//   any other        the ROM's own glyph for the character when the ROM has one
//   character        (RomUnicode.h), else the glyph whose "char" it is
// Anything else (a name no glyph has, an unclosed "{", a "}" alone, "\" before any other
// character, a character neither the ROM nor a glyph has, bytes that are not UTF-8) is a
// problem at its column, and its cell shows a blank.
#include <string_view>
#include <vector>

#include "ScreenProject.h"

namespace core {

constexpr std::uint8_t kBlankCode = 32;

struct ScreenCell {
    enum class Kind { Rom, Glyph, Big };
    Kind kind = Kind::Rom;
    // The ROM code, the glyph's index in the project, or the big text's in ParsedLine.
    int value = kBlankCode;
    bool operator==(const ScreenCell&) const = default;
};

// A problem of one line: its column (from 1, counting characters) and what is wrong.
struct LineProblem {
    int column;
    std::string what;
};

// A {big:FONT:TEXT} of a line: its cells in ParsedLine are those of its top cell row, as
// wide as the text is in the font, each of kind Big; the plan lays out the rest.
struct LineBigText {
    int font;          // its index in the project
    std::string text;  // UTF-8, escapes resolved
    int cell;          // the first of its cells
    int column;        // where it is written
};

struct ParsedLine {
    std::vector<ScreenCell> cells;  // every cell the text makes, however many
    std::vector<int> columns;       // for each cell, the column of the text it starts at
    std::vector<LineProblem> problems;
    std::vector<LineBigText> bigTexts;
};

// text is UTF-8 without its line end.
ParsedLine ParseScreenLine(std::string_view text, const ScreenProject& project);

// The cell a typed character makes on the project's ROM; nothing when neither the ROM nor a
// glyph has it.
std::optional<ScreenCell> CellForCharacter(const ScreenProject& project, char32_t ch);

}  // namespace core
