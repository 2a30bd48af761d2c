#include "CharacterRom.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "RomA02.h"
#include "RomWs0010.h"
#include "uLCDmap.h"

namespace {

// One row a ROM; adding a ROM is a row here and its entries in the enum and kRomCodes.
struct RomEntry {
    RomCode rom;
    const char* text;
    const char* title;
    RomRange defined;
    const TCharPattern* glyphs;  // the entry of the first defined code
    RomRange standard;
    RomRange extended;
};

constexpr RomRange kWs0010{kRomWs0010First, kRomWs0010Last};
constexpr RomRange kLow{16, 127};
constexpr RomRange kHigh{128, 255};

constexpr RomEntry kRoms[] = {
    {RomCode::A00,
     "A00",
     "Japanese",
     {kCharRomFirst, kCharRomLast},
     CharRomTable.data(),
     {32, 127},
     {160, 255}},
    {RomCode::A02, "A02", "European", {kRomA02First, kRomA02Last}, RomA02Table.data(), kLow, kHigh},
    {RomCode::FT00, "FT00", "OLED, English-Japanese", kWs0010, RomFt00Table.data(), kLow, kHigh},
    {RomCode::FT01, "FT01", "OLED, Western European I", kWs0010, RomFt01Table.data(), kLow, kHigh},
    {RomCode::FT10, "FT10", "OLED, English-Russian", kWs0010, RomFt10Table.data(), kLow, kHigh},
    {RomCode::FT11, "FT11", "OLED, Western European II", kWs0010, RomFt11Table.data(), kLow, kHigh},
};

const RomEntry& Entry(RomCode rom) {
    for (const RomEntry& entry : kRoms)
        if (entry.rom == rom) return entry;
    return kRoms[0];
}

}  // namespace

RomRange RomDefinedRange(RomCode rom) {
    return Entry(rom).defined;
}

bool RomDefines(RomCode rom, int code) {
    return RomDefinedRange(rom).Contains(code);
}

TCharPattern RomGlyph(RomCode rom, int code) {
    const RomEntry& entry = Entry(rom);
    if (!entry.defined.Contains(code)) return TCharPattern{};
    return entry.glyphs[code - entry.defined.first];
}

int RomRowsUsed(RomCode rom) {
    const RomRange range = RomDefinedRange(rom);
    int rows = 0;
    for (int code = range.first; code <= range.last; ++code) {
        const TCharPattern glyph = RomGlyph(rom, code);
        for (int row = rows; row < kPatternRows; ++row)
            if (glyph[row]) rows = row + 1;
    }
    return rows;
}

RomRange RomLoadCharSet(RomCode rom, LoadCharSet set) {
    const RomEntry& entry = Entry(rom);
    return set == LoadCharSet::Standard ? entry.standard : entry.extended;
}

int RomCodeInSet(RomCode rom, LoadCharSet to, int code) {
    const RomRange range = RomLoadCharSet(rom, to);
    const int counterpart = to == LoadCharSet::Extended ? (code & 0x7F) + 128 : code & 0x7F;
    return std::clamp(counterpart, range.first, range.last);
}

const char* RomCodeText(RomCode rom) {
    return Entry(rom).text;
}

const char* RomTitle(RomCode rom) {
    return Entry(rom).title;
}

const char* RomCodeList() {
    static const std::string list = [] {
        std::string text;
        for (const RomEntry& entry : kRoms) {
            if (!text.empty()) text += &entry == std::end(kRoms) - 1 ? " or " : ", ";
            text += entry.text;
        }
        return text;
    }();
    return list.c_str();
}

std::optional<RomCode> RomCodeFromText(std::string_view text) {
    for (const RomEntry& entry : kRoms)
        if (text == entry.text) return entry.rom;
    return std::nullopt;
}

RomCode RomCodeOrDefault(std::string_view text) {
    return RomCodeFromText(text).value_or(RomCode::A00);
}
