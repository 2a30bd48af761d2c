#pragma once
// Big fonts for the tests, drawn as ASCII art ('#' lit, '.' unlit). The digit fonts are
// built the way big-digit clocks build theirs: a few cell pieces (bars, corners, sides)
// and the ROM's blank and full block, each digit a layout of pieces ("CTL T CTR / CBL D
// CBR": the cells of each cell row from the left, rows apart by "/").
#include <QString>
#include <QStringList>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "BigFont.h"
#include "CharacterRom.h"

namespace fixtures {

using Art = std::vector<std::string>;

inline BigGlyph GlyphFromArt(BigCellSize size, const std::string& character, const Art& rows) {
    if (static_cast<int>(rows.size()) != size.DotRows())
        throw std::logic_error("rows of " + character);
    BigGlyph glyph{character, BlankBigDots(size)};
    for (int y = 0; y < size.DotRows(); ++y) {
        if (static_cast<int>(rows[y].size()) != size.DotColumns())
            throw std::logic_error("row of " + character);
        for (int x = 0; x < size.DotColumns(); ++x)
            SetBigDot(glyph.dots, size, x, y, rows[y][x] == '#');
    }
    return glyph;
}

using Pieces = std::map<std::string, Art>;

// The rows of a glyph from its layout of pieces (each piece 5 x 8).
inline Art Compose(const Pieces& pieces, const std::string& layout) {
    Art rows;
    for (const QString& cellRow : QString::fromStdString(layout).split('/')) {
        const QStringList names = cellRow.split(' ', Qt::SkipEmptyParts);
        for (int r = 0; r < kBigCellDotRows; ++r) {
            std::string row;
            for (const QString& name : names) row += pieces.at(name.toStdString())[r];
            rows.push_back(row);
        }
    }
    return rows;
}

inline TBigFont FontOfLayouts(const std::string& name, BigCellSize size, const Pieces& pieces,
                              const std::vector<std::pair<std::string, std::string>>& layouts) {
    TBigFont font{name, size, {}};
    for (const auto& [character, layout] : layouts)
        font.glyphs.push_back(GlyphFromArt(size, character, Compose(pieces, layout)));
    return font;
}

const Art kBlank(8, ".....");
const Art kFull(8, "#####");

// 2 x 2 digits with strokes two dots thick and a middle bar where the cell rows meet:
// eight pieces and the blank.
inline TBigFont Digits2x2() {
    const Pieces pieces{
        {"B", kBlank},
        {"Lt", {"#####", "#####", "##...", "##...", "##...", "##...", "##...", "##..."}},
        {"Rt", {"#####", "#####", "...##", "...##", "...##", "...##", "...##", "...##"}},
        {"Lb", {"##...", "##...", "##...", "##...", "##...", "##...", "#####", "#####"}},
        {"Rb", {"...##", "...##", "...##", "...##", "...##", "...##", "#####", "#####"}},
        {"R", {"...##", "...##", "...##", "...##", "...##", "...##", "...##", "...##"}},
        {"TD", {"#####", "#####", ".....", ".....", ".....", ".....", "#####", "#####"}},
        {"Ltd", {"#####", "#####", "##...", "##...", "##...", "##...", "#####", "#####"}},
        {"Rtd", {"#####", "#####", "...##", "...##", "...##", "...##", "#####", "#####"}},
    };
    return FontOfLayouts("digits", {2, 2}, pieces,
                         {{"0", "Lt Rt / Lb Rb"},
                          {"1", "B R / B R"},
                          {"2", "TD Rtd / Ltd TD"},
                          {"3", "TD Rtd / TD Rtd"},
                          {"4", "Lb Rb / B Rt"},
                          {"5", "Ltd TD / TD Rtd"},
                          {"6", "Ltd TD / Ltd Rtd"},
                          {"7", "B Rt / B R"},
                          {"8", "Ltd Rtd / Ltd Rtd"},
                          {"9", "Ltd Rtd / TD Rtd"}});
}

// The pieces of 3 x 2 digits whose strokes are full blocks: bars three rows thick and
// rounded corners.
inline Pieces Pieces3x2() {
    return {
        {"B", kBlank},
        {"F", kFull},
        {"T", {"#####", "#####", "#####", ".....", ".....", ".....", ".....", "....."}},
        {"D", {".....", ".....", ".....", ".....", ".....", "#####", "#####", "#####"}},
        {"TD", {"#####", "#####", "#####", ".....", ".....", "#####", "#####", "#####"}},
        {"CTL", {"..###", ".####", "#####", "#####", "#####", "#####", "#####", "#####"}},
        {"CTR", {"###..", "####.", "#####", "#####", "#####", "#####", "#####", "#####"}},
        {"CBL", {"#####", "#####", "#####", "#####", "#####", "#####", ".####", "..###"}},
        {"CBR", {"#####", "#####", "#####", "#####", "#####", "#####", "####.", "###.."}},
        // Pieces of the freely drawn digits: a slanted stroke, a wedge, a rounded bar.
        {"S1", {"....#", "...##", "..###", ".###.", "###..", "##...", "#....", "....."}},
        {"S2", {"####.", "###..", "##...", "#....", ".....", ".....", ".....", "....."}},
        {"W1", {".....", ".....", "....#", "...##", "..###", ".####", "#####", "#####"}},
        {"W2", {"...##", "..###", ".###.", "###..", "##...", "#####", "#####", "#####"}},
        {"R2", {"..###", ".####", "#####", ".....", ".....", "#####", "#####", "#####"}},
    };
}

// Seven pieces, the blank and the full block.
inline TBigFont Digits3x2() {
    return FontOfLayouts("block", {3, 2}, Pieces3x2(),
                         {{"0", "CTL T CTR / CBL D CBR"},
                          {"1", "T F B / D F D"},
                          {"2", "TD TD CTR / CBL D D"},
                          {"3", "TD TD CTR / D D CBR"},
                          {"4", "F D F / B B F"},
                          {"5", "F TD TD / D D CBR"},
                          {"6", "CTL TD TD / CBL D CBR"},
                          {"7", "T T CTR / B B F"},
                          {"8", "CTL TD CTR / CBL D CBR"},
                          {"9", "CTL TD CTR / D D CBR"}});
}

// The same digits with 1, 2, 4 and 7 drawn freely (a slanted 7, a wedge on the 1, a
// slanted 4, a rounded 2): twelve distinct pieces besides the blank and the full block.
inline TBigFont FreeDigits3x2() {
    return FontOfLayouts("handdrawn", {3, 2}, Pieces3x2(),
                         {{"0", "CTL T CTR / CBL D CBR"},
                          {"1", "W1 F B / D F D"},
                          {"2", "R2 TD CTR / CBL D D"},
                          {"3", "TD TD CTR / D D CBR"},
                          {"4", "W2 D F / B B F"},
                          {"5", "F TD TD / D D CBR"},
                          {"6", "CTL TD TD / CBL D CBR"},
                          {"7", "T T CTR / B S1 S2"},
                          {"8", "CTL TD CTR / CBL D CBR"},
                          {"9", "CTL TD CTR / D D CBR"}});
}

}  // namespace fixtures

namespace fixtures {

// Each character's ROM glyph (rows 0 to 7) blown up to the size's dots, dot by dot to the
// nearest: big letters drawn freely, with many distinct cells.
inline TBigFont ScaledRomFont(const std::string& name, BigCellSize size,
                              const std::string& characters, RomCode rom) {
    TBigFont font{name, size, {}};
    for (char c : characters) {
        const TCharPattern glyph = RomGlyph(rom, static_cast<unsigned char>(c));
        BigGlyph big{std::string(1, c), BlankBigDots(size)};
        for (int y = 0; y < size.DotRows(); ++y)
            for (int x = 0; x < size.DotColumns(); ++x) {
                const int row = y * kBigCellDotRows / size.DotRows(),
                          bit = 4 - x * kDotColumns / size.DotColumns();
                SetBigDot(big.dots, size, x, y, (glyph[row] >> bit) & 1);
            }
        font.glyphs.push_back(big);
    }
    return font;
}

}  // namespace fixtures

namespace fixtures {

// font with about perMille of its dots flipped, the same ones every time: a hand-drawn
// look, where hardly two cells are alike.
inline TBigFont Roughened(TBigFont font, int perMille) {
    std::uint32_t state = 2463534242u;
    for (BigGlyph& glyph : font.glyphs)
        for (int y = 0; y < font.size.DotRows(); ++y)
            for (int x = 0; x < font.size.DotColumns(); ++x) {
                state ^= state << 13, state ^= state >> 17, state ^= state << 5;
                if (static_cast<int>(state % 1000) < perMille)
                    SetBigDot(glyph.dots, font.size, x, y, !BigDot(glyph.dots, font.size, x, y));
            }
    return font;
}

}  // namespace fixtures
