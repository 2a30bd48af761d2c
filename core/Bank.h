#pragma once
// A bank: the user characters loaded into a display at one time (CGRAM slots 0 to 7 in
// 5 x 7 mode, 0 to 3 in 5 x 10 mode), all of one font mode.
#include <string>
#include <vector>

#include "LcdChar.h"

namespace core {

struct Bank {
    std::string name;  // identifier of the bank's table (and of its load routine)
    FontMode mode = FontMode::Font5x7;
    std::vector<LcdChar> chars;  // in slot order
};

// Groups the characters, in the order given, into banks and gives every character and bank
// a unique identifier. Each character's name is its base name (already an identifier),
// "prefix_" in front when prefix is given. Without split, more characters than one bank
// holds is a UsageError; so are mixed font modes.
std::vector<Bank> MakeBanks(std::vector<LcdChar> chars, const std::string& prefix, bool split);

}  // namespace core
