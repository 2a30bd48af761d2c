#pragma once
// The texts shown for a pattern: row values and the one-line DATA statement.
#include <cstdint>
#include <string>

#include "CharPattern.h"

// "$" and two upper-case hexadecimal digits, such as "$1F".
std::string RowValueText(std::uint8_t value);
// "Char0 DATA " and the row values in use, joined by ",".
std::string SourceLineText(const TCharPattern& pattern, FontMode mode);
