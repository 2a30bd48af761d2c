#pragma once
// What a character display shows: its size, and the text on it turned into the codes the
// controller is sent.
//
// The text has one line per display row. "\0" to "\7" stand for codes 0 to 7, "\xHH" (two
// hexadecimal digits, either case) for any code, "\\" for a backslash; every other printable
// ASCII character is its own code (a backslash too, where it starts no escape: "\q" is the
// codes of "\" and "q"). Another character is the code of the ROM's own glyph for it
// (RomUnicode.h: "°" is 0xDF on A00, "ä" 0xE4 on A02), as in a screen's lines. One the ROM
// has not (a tab, "é" on A00, a byte that is not UTF-8) takes one place as a blank (code
// 32), so the rest of the line stays where it was typed, and it is listed as a problem. So
// is an escape that is written wrongly ("\x" without two hexadecimal digits, "\8", "\9"):
// it takes one place as a blank, as the user meant a code there.
// A line longer than the display is cut and lines past the last row are ignored, each
// listed as a problem (blanks past a line's end are not: they show as the display does);
// short and missing lines are filled with blanks, as the controller's memory is after
// clearing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CharacterRom.h"

namespace core {

struct DisplaySize {
    int columns = 16;
    int rows = 2;
    constexpr bool operator==(const DisplaySize&) const = default;
};

// The sizes the program offers, smallest first; 16 x 2 is the default.
inline constexpr DisplaySize kDisplaySizes[] = {{8, 1},  {8, 2},  {16, 1}, {16, 2}, {16, 4},
                                                {20, 2}, {20, 4}, {24, 2}, {40, 2}};
inline constexpr DisplaySize kDefaultDisplaySize{16, 2};

// "16x2", as options spell it; the size's list entry is "16 x 2".
std::string DisplaySizeTag(DisplaySize size);
// One of kDisplaySizes from "16x2" (or "16 x 2"); nothing for any other text.
std::optional<DisplaySize> ParseDisplaySize(std::string_view text);
// "8x1, 8x2, ..., 40x2", for help and messages.
std::string DisplaySizeList();

// The longest display text taken, in characters: a display shows at most 160 places, and
// a longer text (a file pasted by mistake) is refused or cut: the text field lays out a
// long line anew on every keystroke.
inline constexpr std::size_t kDisplayTextLimit = 4096;

using DisplayLine = std::vector<std::uint8_t>;

// A character the parser could not turn into a code: its line and column (both from 1,
// the column counting characters) and what it was.
struct DisplayTextProblem {
    int line;
    int column;
    std::string what;  // "'é' is not a display character"
};

struct DisplayText {
    std::vector<DisplayLine> lines;  // exactly size.rows lines of size.columns codes
    std::vector<DisplayTextProblem> problems;
};

// Never fails: see the rules above. text is UTF-8; lines end in "\n" or "\r\n"; rom is the
// character ROM the display shows.
DisplayText ParseDisplayText(std::string_view text, DisplaySize size, RomCode rom = RomCode::A00);

}  // namespace core
