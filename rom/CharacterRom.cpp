#include "CharacterRom.h"

#include <algorithm>

#include "RomA02.h"
#include "uLCDmap.h"

RomRange RomDefinedRange(RomCode rom) {
    return rom == RomCode::A02 ? RomRange{kRomA02First, kRomA02Last}
                               : RomRange{kCharRomFirst, kCharRomLast};
}

bool RomDefines(RomCode rom, int code) {
    return RomDefinedRange(rom).Contains(code);
}

TCharPattern RomGlyph(RomCode rom, int code) {
    if (!RomDefines(rom, code)) return TCharPattern{};
    return rom == RomCode::A02 ? RomA02Table[code - kRomA02First] : CharRom[code];
}

RomRange RomLoadCharSet(RomCode rom, LoadCharSet set) {
    if (rom == RomCode::A02)
        return set == LoadCharSet::Standard ? RomRange{16, 127} : RomRange{128, 255};
    return set == LoadCharSet::Standard ? RomRange{32, 127} : RomRange{160, 255};
}

int RomCodeInSet(RomCode rom, LoadCharSet to, int code) {
    const RomRange range = RomLoadCharSet(rom, to);
    const int counterpart = to == LoadCharSet::Extended ? (code & 0x7F) + 128 : code & 0x7F;
    return std::clamp(counterpart, range.first, range.last);
}

const char* RomCodeText(RomCode rom) {
    return rom == RomCode::A02 ? "A02" : "A00";
}

std::optional<RomCode> RomCodeFromText(std::string_view text) {
    if (text == "A00") return RomCode::A00;
    if (text == "A02") return RomCode::A02;
    return std::nullopt;
}

RomCode RomCodeOrDefault(std::string_view text) {
    return RomCodeFromText(text).value_or(RomCode::A00);
}
