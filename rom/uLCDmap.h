#pragma once
// The HD44780U character generator ROM (code A00), codes 32 to 255. Constant data only.
#include <array>

#include "CharPattern.h"

constexpr int kCharRomFirst = 32;
constexpr int kCharRomLast = 255;

extern const std::array<TCharPattern, kCharRomLast - kCharRomFirst + 1> CharRomTable;

// CharRom[c] for c in 32..255; callers guarantee the range.
struct CharRomIndex {
    const TCharPattern& operator[](int code) const { return CharRomTable[code - kCharRomFirst]; }
};
inline constexpr CharRomIndex CharRom{};
