#pragma once
// The HD44780U character generator ROM with code A02 (European), codes 16 to 255.
// Constant data only; the lookup by ROM code is in CharacterRom.h.
#include <array>

#include "CharPattern.h"

constexpr int kRomA02First = 16;
constexpr int kRomA02Last = 255;

// The entry of code c is RomA02Table[c - kRomA02First].
extern const std::array<TCharPattern, kRomA02Last - kRomA02First + 1> RomA02Table;
