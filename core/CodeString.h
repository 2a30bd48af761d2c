#pragma once
// Character codes as string literals of C, C++ and Python, safe for every code the display
// takes. Code 0 ends a C string, so a slot's code 0 is written as another code that shows
// the same slot (8 in 5 x 7 mode, 1 in 5 x 10 mode). A hexadecimal escape takes every hex
// digit after it in C ("\xDFC" is one code), so an escape followed by one closes the
// literal and a new one goes on: "\xDF" "C". Both languages join adjacent literals.
#include <cstdint>
#include <string>
#include <vector>

#include "CharPattern.h"

namespace core {

// The code to write for code in a string: code itself, or for 0 the next code showing slot 0.
std::uint8_t StringSafeCode(std::uint8_t code, FontMode mode);

// One or more adjacent literals in double quotes that together hold codes (after
// StringSafeCode). Letters, digits and punctuation stand as themselves; quotes, backslashes,
// question marks (trigraphs) and every code outside 0x20 to 0x7E are hexadecimal escapes.
std::string CodeStringLiteral(const std::vector<std::uint8_t>& codes, FontMode mode);

}  // namespace core
