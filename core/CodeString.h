#pragma once
// Character codes as string literals of C, C++ and Python, safe for every code the display
// takes. Code 0 ends a C string, and the libraries' print functions take codes 10 and 13
// for line breaks, so those codes of a slot are written as another code that shows the
// same slot (0 as 8 in 5 x 7 mode, as 1 in 5 x 10 mode). A hexadecimal escape takes every hex
// digit after it in C ("\xDFC" is one code), so an escape followed by one closes the
// literal and a new one goes on: "\xDF" "C". Both languages join adjacent literals.
#include <cstdint>
#include <string>
#include <vector>

#include "CharPattern.h"

namespace core {

// The code to write for code in a string: code itself, or for 0, 10 and 13 the first other
// code showing the same slot.
std::uint8_t StringSafeCode(std::uint8_t code, FontMode mode);

// One or more adjacent literals in double quotes that together hold codes (after
// StringSafeCode). Letters, digits and punctuation stand as themselves; quotes, backslashes,
// question marks (trigraphs) and every code outside 0x20 to 0x7E are hexadecimal escapes.
// prefix goes before each literal's opening quote ("b" for Python bytes).
std::string CodeStringLiteral(const std::vector<std::uint8_t>& codes, FontMode mode,
                              const std::string& prefix = "");

}  // namespace core
