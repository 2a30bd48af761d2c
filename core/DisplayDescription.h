#pragma once
// What an LCD picture shows, in words, for screen readers: each character as its code and
// what stands there ("65 A", "92 Yen sign", "8 slot 0").
#include <string>
#include <vector>

#include "CharPattern.h"
#include "CharacterRom.h"
#include "DisplayText.h"

namespace core {

// The code and its glyph: "65 A" from the ROM's glyph names, "8 slot 0" for a CGRAM code
// (the slot it shows in mode), "20 no glyph" for a code the ROM leaves undefined.
std::string CodeDescription(RomCode rom, FontMode mode, int code);
// What stands at the code, without its number: "A", "slot 0", "no glyph".
std::string CodeMeaning(RomCode rom, FontMode mode, int code);

// "Display, line 1: 72 H, 105 i, 0 slot 0; line 2: blank". Blanks at the end of a line
// are left out; a line of blanks is "blank".
std::string DescribeDisplay(const std::vector<DisplayLine>& lines, RomCode rom, FontMode mode);

// The editor's preview: "Preview: 65 A, your character, 32 space".
std::string DescribePreview(RomCode rom, int leadCode, int followCode);
// With the edited character's rows in the mode: "Preview: 65 A, your character (rows
// $0E,$11,...,$00), 32 space", or "(empty)" when no dot of those rows is lit.
std::string DescribePreview(RomCode rom, int leadCode, int followCode, const TCharPattern& yours,
                            FontMode mode);

}  // namespace core
