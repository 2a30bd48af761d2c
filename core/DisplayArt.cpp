#include "DisplayArt.h"

#include "TextArt.h"

namespace core {

std::string DisplayArt(const std::vector<DisplayLine>& lines, const TCharacterSet& set,
                       RomCode rom) {
    std::string out;
    for (std::size_t y = 0; y < lines.size(); ++y) {
        if (y) out += "\n";
        std::vector<TCharPattern> glyphs;
        for (std::uint8_t code : lines[y]) glyphs.push_back(CodeGlyph(set, rom, code));
        for (int row = 0; row <= LastRow(set.mode); ++row) {
            for (std::size_t x = 0; x < glyphs.size(); ++x) {
                if (x) out += ' ';
                out += RowArt(glyphs[x][row]);
            }
            out += "\n";
        }
    }
    return out;
}

}  // namespace core
