#include "DisplayDescription.h"

#include "CharacterSet.h"
#include "GlyphNames.h"
#include "SourceText.h"

namespace core {

std::string CodeMeaning(RomCode rom, FontMode mode, int code) {
    if (const auto slot = CgramSlotOfCode(mode, code)) return "slot " + std::to_string(*slot);
    const std::string name = RomGlyphName(rom, code);
    return name.empty() ? "no glyph" : name;
}

std::string CodeDescription(RomCode rom, FontMode mode, int code) {
    return std::to_string(code) + " " + CodeMeaning(rom, mode, code);
}

std::string DescribeDisplay(const std::vector<DisplayLine>& lines, RomCode rom, FontMode mode) {
    constexpr std::uint8_t kBlank = 32;
    std::string text = "Display";
    for (std::size_t y = 0; y < lines.size(); ++y) {
        text += (y ? "; line " : ", line ") + std::to_string(y + 1) + ":";
        std::size_t end = lines[y].size();
        while (end > 0 && lines[y][end - 1] == kBlank) --end;
        if (end == 0) text += " blank";
        for (std::size_t x = 0; x < end; ++x)
            text += (x ? ", " : " ") + CodeDescription(rom, mode, lines[y][x]);
    }
    return text;
}

std::string DescribePreview(RomCode rom, int leadCode, int followCode) {
    return "Preview: " + CodeDescription(rom, FontMode::Font5x7, leadCode) + ", your character, " +
           CodeDescription(rom, FontMode::Font5x7, followCode);
}

std::string DescribePreview(RomCode rom, int leadCode, int followCode, const TCharPattern& yours,
                            FontMode mode) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "," + string.
    std::string rows;
    bool lit = false;
    for (int row = 0; row <= LastRow(mode); ++row) {
        if (row) rows += ',';
        rows += RowValueText(yours[row]);
        lit = lit || (yours[row] & 0x1F) != 0;
    }
    std::string text = "Preview: ";
    text += CodeDescription(rom, FontMode::Font5x7, leadCode);
    text += ", your character (";
    if (lit) {
        text += "rows ";
        text += rows;
    } else {
        text += "empty";
    }
    text += "), ";
    text += CodeDescription(rom, FontMode::Font5x7, followCode);
    return text;
}

}  // namespace core
