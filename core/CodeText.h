#pragma once
// A character code as people write it: decimal ("65"), or hexadecimal after "$" or "0x"
// ("$41", "0x41", "0XE7"; digits of either case).
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The number written, from one to four digits; nothing for any other text (blanks,
// signs, a bare "$" or "0x", other characters). The caller checks the range.
std::optional<int> ParseCodeNumber(std::string_view text);

// "65 ($41)": the code in decimal and, as the program writes row values, in hexadecimal.
std::string CodeNumbersText(int code);

// "\x41": the code (0 to 255) as a display text writes any code (ParseDisplayText).
std::string DisplayCodeText(int code);

}  // namespace core
