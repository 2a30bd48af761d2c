#pragma once
// The character pattern: 11 row bytes, row 0 at the top; bit 4 is the leftmost dot.
#include <array>
#include <cstdint>

using TCharPattern = std::array<std::uint8_t, 11>;

constexpr int kPatternRows = 11;
constexpr int kDotColumns = 5;

enum class FontMode { Font5x7, Font5x10 };

// Index of the last row in use (the cursor line): 7 in 5 x 7 mode, 10 in 5 x 10 mode.
constexpr std::uint8_t LastRow(FontMode mode) {
    return mode == FontMode::Font5x10 ? 10 : 7;
}
