#pragma once
// The character ROMs by ROM code: the HD44780U's A00 (Japanese, the table in uLCDmap.h) and
// A02 (European, RomA02.h), and the four font tables of the WS0010 OLED controller, FT00
// (English-Japanese), FT01 (Western European I), FT10 (English-Russian) and FT11 (Western
// European II; RomWs0010.h). Codes 0 to 15 address the CGRAM and are in no ROM.
//
// Code ranges, for the callers that step through a ROM:
//   ROM        defined   preview up-downs  Load Character sets (standard / extended)
//   A00        32..255   32..255           32..127 / 160..255
//   A02, FTxx  16..255   16..255           16..127 / 128..255
// A00's 128..159 are blank and left out of Load Character; A02 blanks only 32 (space).
#include <optional>
#include <string_view>

#include "CharPattern.h"

enum class RomCode { A00, A02, FT00, FT01, FT10, FT11 };

// Every ROM, in the order the program offers them.
inline constexpr RomCode kRomCodes[] = {RomCode::A00,  RomCode::A02,  RomCode::FT00,
                                        RomCode::FT01, RomCode::FT10, RomCode::FT11};

// A closed range of character codes, first..last.
struct RomRange {
    int first;
    int last;
    constexpr bool Contains(int code) const { return code >= first && code <= last; }
    constexpr bool operator==(const RomRange&) const = default;
};

enum class LoadCharSet { Standard, Extended };

// Whether the ROM has an entry for the code (a blank entry such as space counts).
bool RomDefines(RomCode rom, int code);

// The code's glyph as a copy; all zero where the ROM has no entry (RomDefines is false),
// including codes outside 0..255.
TCharPattern RomGlyph(RomCode rom, int code);

// Every code the ROM defines: the range of the preview's lead and follow up-downs.
RomRange RomDefinedRange(RomCode rom);

// The rows down to the lowest one any glyph of the ROM lights: 10 where glyphs descend
// into rows 8 and 9 (A00, FT00, FT01, FT11), 8 for A02 and FT10.
int RomRowsUsed(RomCode rom);

// The codes of one Load Character set.
RomRange RomLoadCharSet(RomCode rom, LoadCharSet set);

// The code of `to` that stands where `code` stands in the other half of the 16 x 16 chart
// (code +/- 128), moved to the nearest end of `to` where that lies outside it. For A00 this
// is the dialog's place-keeping switch: 32 <-> 160, 127 <-> 255. For A02, 65 (A) <-> 193
// (A with acute), and 128..143 go to 16.
int RomCodeInSet(RomCode rom, LoadCharSet to, int code);

// "A00", "A02", "FT00", "FT01", "FT10" or "FT11", as stored in the settings and given on the
// command line.
const char* RomCodeText(RomCode rom);

// What the ROM holds, for people choosing one: "Japanese", "OLED, English-Russian".
const char* RomTitle(RomCode rom);

// "A00, A02, FT00, FT01, FT10 or FT11": every ROM code, for messages and help.
const char* RomCodeList();

// Exactly one of the ROM codes; anything else is no ROM code.
std::optional<RomCode> RomCodeFromText(std::string_view text);

// The stored choice: a ROM code means that ROM; a missing value or any other text means A00.
RomCode RomCodeOrDefault(std::string_view text);
