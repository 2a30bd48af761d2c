#pragma once
// What `celvora show` prints: the character as dots, its mode, row values and source line.
#include <string>

#include "LcdChar.h"

namespace core {

constexpr char kLitDot = '#';
constexpr char kUnlitDot = '.';

// The dots of one row, leftmost first: ".#.#.". Bits 5 to 7 carry no dot.
std::string RowArt(std::uint8_t value);
// The whole block for one character, titled with its source.
std::string ShowText(const LcdChar& c);

}  // namespace core
