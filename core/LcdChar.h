#pragma once
// One character as the code generators and the text art take it: its pattern, font mode,
// where it came from and its name in code.
#include <string>

#include "CharPattern.h"

namespace core {

struct LcdChar {
    std::string source;  // where it came from, for messages: a file path or "ROM 65"
    std::string name;    // its identifier in generated code
    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
};

// Rows in use: 8 in 5 x 7 mode, 11 in 5 x 10 mode.
constexpr int RowsInUse(FontMode mode) {
    return LastRow(mode) + 1;
}
// User characters a display holds: 8 in 5 x 7 mode, 4 in 5 x 10 mode.
constexpr int BankCapacity(FontMode mode) {
    return mode == FontMode::Font5x10 ? 4 : 8;
}

// "5 x 7" / "5 x 10", as the program names the modes.
const char* ModeText(FontMode mode);
// "5x7" / "5x10", as options and JSON spell them.
const char* ModeTag(FontMode mode);
// Accepts "5x7", "5x10", "5 x 7" and "5 x 10"; false for anything else.
bool ParseModeTag(const std::string& text, FontMode& mode);

}  // namespace core
