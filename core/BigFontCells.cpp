#include "BigFontCells.h"

#include <algorithm>
#include <map>
#include <set>

namespace core {

namespace {

TCharPattern CellRows(TCharPattern glyph) {
    std::fill(glyph.begin() + kBigCellDotRows, glyph.end(), 0);
    for (int r = 0; r < kBigCellDotRows; ++r) glyph[r] &= 0x1F;
    return glyph;
}

}  // namespace

std::vector<RomCellGlyph> RomCellGlyphs(RomCode rom) {
    std::vector<RomCellGlyph> list;
    std::set<TCharPattern> seen;
    const RomRange range = RomDefinedRange(rom);
    for (int code = range.first; code <= range.last; ++code) {
        const TCharPattern rows = CellRows(RomGlyph(rom, code));
        if (RomDefines(rom, code) && seen.insert(rows).second) list.push_back({code, rows});
    }
    return list;
}

TCharPattern BigCellShows(const BigFontCells& cells, BigCell cell, RomCode rom) {
    if (cell.kind == BigCellKind::Pattern)
        return cells.patterns.at(static_cast<std::size_t>(cell.value));
    return CellRows(RomGlyph(rom, cell.value));
}

BigFontCells SplitBigFont(const TBigFont& font, RomCode rom) {
    std::map<TCharPattern, BigCell> known;
    for (const RomCellGlyph& g : RomCellGlyphs(rom))
        known.emplace(g.rows, BigCell{BigCellKind::Rom, g.code});
    BigFontCells cells;
    cells.size = font.size;
    for (const BigGlyph& glyph : font.glyphs) {
        std::vector<BigCell>& row = cells.glyphCells.emplace_back();
        for (int c = 0; c < font.size.Cells(); ++c) {
            const TCharPattern pattern = BigCellPattern(glyph.dots, font.size, c);
            auto [at, added] = known.emplace(
                pattern, BigCell{BigCellKind::Pattern, static_cast<int>(cells.patterns.size())});
            if (added) cells.patterns.push_back(pattern);
            row.push_back(at->second);
        }
    }
    return cells;
}

TBigFont BigFontOfCells(const TBigFont& font, const BigFontCells& cells, RomCode rom) {
    TBigFont shown = font;
    for (std::size_t g = 0; g < shown.glyphs.size() && g < cells.glyphCells.size(); ++g)
        for (int c = 0; c < font.size.Cells(); ++c)
            SetBigCellPattern(
                shown.glyphs[g].dots, font.size, c,
                BigCellShows(cells, cells.glyphCells[g][static_cast<std::size_t>(c)], rom));
    return shown;
}

}  // namespace core
