#pragma once
// A bank: the user characters loaded into a display at one time (CGRAM slots 0 to 7 in
// 5 x 7 mode, 0 to 3 in 5 x 10 mode), all of one font mode.
#include <cstdint>
#include <string>
#include <vector>

#include "LcdChar.h"

namespace core {

// Rows of a slot that no character of the bank holds: rows 8 to 10 of a 5 x 7 slot left
// out of the bank, or the 11 rows of slot 4 to 7 of a 5 x 10 set.
struct HiddenRows {
    int slot;
    std::vector<std::uint8_t> rows;
};

struct Bank {
    std::string name;  // identifier of the bank's table (and of its load routine)
    FontMode mode = FontMode::Font5x7;
    std::vector<LcdChar> chars;  // in slot order
    // Only the JSON keeps them (with rows 8 to 10 of its 5 x 7 characters), so that what it
    // was made from is read back whole; code leaves out what the display does not show.
    std::vector<HiddenRows> hidden;
};

// Groups the characters, in the order given, into banks and gives every character and bank
// a unique identifier. Each character's name is its base name (already an identifier),
// "prefix_" in front when prefix is given. The bank is named bankName when given, else
// after the prefix (or after its one character, or "custom_chars"). Without split, more
// characters than one bank holds is a UsageError; so are mixed font modes.
std::vector<Bank> MakeBanks(std::vector<LcdChar> chars, const std::string& prefix, bool split,
                            const std::string& bankName = {});

}  // namespace core
