#pragma once
// Short English names of the ROM glyphs, for screen readers and the ROM chart: "A",
// "a with grave", "katakana a", "capital sigma", "less-than or equal to". Each names what
// the glyph shows, so one code can have different names in different ROMs (92 is "Yen sign"
// in A00, "backslash" in A02, "cent sign" in FT10). Codes whose entry is blank, other than
// space, are "blank"; the few WS0010 glyphs nobody has identified are "unidentified symbol".
#include "CharacterRom.h"

// The name of the code's glyph; "" where the ROM has no entry (RomDefines is false).
const char* RomGlyphName(RomCode rom, int code);
