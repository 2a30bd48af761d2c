#pragma once
// The four font tables of the WS0010, the controller of the OLED character modules, codes 16
// to 255: FT00 (English-Japanese), FT01 (Western European I), FT10 (English-Russian) and FT11
// (Western European II), with their glyph names. Written at build time from the text files in
// rom/data (GenerateRomTable.cmake); the lookup by ROM code is in CharacterRom.h.
//
// The glyphs keep the controller's own rows: the 5 x 8 font shows rows 0 to 7 of each cell,
// the 5 x 10 font rows 0 to 9 of the same cell; row 10 is zero throughout.
#include <array>

#include "CharPattern.h"

template <int First, int Last>
using RomTable = std::array<TCharPattern, Last - First + 1>;
template <int First, int Last>
using RomNames = std::array<const char*, Last - First + 1>;

constexpr int kRomWs0010First = 16;
constexpr int kRomWs0010Last = 255;

// The entry of code c is at [c - kRomWs0010First].
extern const RomTable<kRomWs0010First, kRomWs0010Last> RomFt00Table, RomFt01Table, RomFt10Table,
    RomFt11Table;
extern const RomNames<kRomWs0010First, kRomWs0010Last> RomFt00Names, RomFt01Names, RomFt10Names,
    RomFt11Names;
