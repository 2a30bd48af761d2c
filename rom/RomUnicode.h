#pragma once
// The characters the ROM glyphs show, as Unicode: for drawing typed text with the ROM's
// own glyphs and for naming what a code shows. Each code has at most one primary reading
// (some are marked uncertain: the glyph is the best match, not a sure one); further
// characters drawn with the same glyph (look-alikes, halfwidth forms) are aliases, used
// only to find a code for a character. A ROM without readings finds nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "CharacterRom.h"

// The code that shows ch: the lowest code whose primary reading it is, else the lowest
// code that has it as an alias; nothing when the ROM has no glyph for it.
std::optional<std::uint8_t> RomCodeForCharacter(RomCode rom, char32_t ch);
// Every code that shows ch: the primary readings in increasing order, then the aliases.
std::vector<std::uint8_t> RomCodesForCharacter(RomCode rom, char32_t ch);
// The primary reading of code; nothing for a code without one (blank cells, glyphs no
// single character fits, codes 0 to 15 and codes outside 0..255).
std::optional<char32_t> RomCharacterOfCode(RomCode rom, int code);
// Whether the primary reading of code is marked uncertain.
bool RomCharacterUncertain(RomCode rom, int code);
