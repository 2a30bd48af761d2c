/*
 * Breaks a big font into cells that are either ROM codes or shared custom patterns, and builds the
 * drawn font back from them. SplitBigFont looks each cell up in the ROM's glyphs first and numbers
 * the rest as patterns; BigFontOfCells turns every cell back into dots through BigCellShows. The
 * ROM lookup is built once per ROM and shared by all callers.
 */
#include "BigFontCells.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace core {

namespace {

// Clears whatever a cell does not show, so that glyphs differing only there compare equal as map
// keys.
TCharPattern CellRows(TCharPattern glyph) {
    std::fill(glyph.begin() + kBigCellDotRows, glyph.end(), 0);
    for (int r = 0; r < kBigCellDotRows; ++r) glyph[r] &= 0x1F;
    return glyph;
}

// The ROM's cells, and the code of each: worked out once a ROM.
struct RomCells {
    std::vector<RomCellGlyph> list;
    std::map<TCharPattern, int> codeOf;
};

// The lock is held while an entry is filled, so no other thread sees it half built. The returned
// reference outlives the lock because std::map never moves its entries and a filled one is not
// changed again.
const RomCells& RomCellsOf(RomCode rom) {
    static std::mutex lock;
    static std::map<RomCode, RomCells> known;  // its entries stay where they are
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto it = known.find(rom); it != known.end()) return it->second;
    RomCells& cells = known[rom];
    const RomRange range = RomDefinedRange(rom);
    for (int code = range.first; code <= range.last; ++code) {
        const TCharPattern rows = CellRows(RomGlyph(rom, code));
        // Codes rise, and emplace refuses rows already present, so the lowest code of equal glyphs
        // is kept and list holds each glyph once.
        if (RomDefines(rom, code) && cells.codeOf.emplace(rows, code).second)
            cells.list.push_back({code, rows});
    }
    return cells;
}

}  // namespace

const std::vector<RomCellGlyph>& RomCellGlyphs(RomCode rom) {
    return RomCellsOf(rom).list;
}

TCharPattern BigCellShows(const BigFontCells& cells, BigCell cell, RomCode rom) {
    if (cell.kind == BigCellKind::Pattern)
        return cells.patterns.at(static_cast<std::size_t>(cell.value));
    return CellRows(RomGlyph(rom, cell.value));
}

BigFontCells SplitBigFont(const TBigFont& font, RomCode rom) {
    const std::map<TCharPattern, int>& romCode = RomCellsOf(rom).codeOf;
    std::map<TCharPattern, int> patternOf;
    BigFontCells cells;
    cells.size = font.size;
    for (const BigGlyph& glyph : font.glyphs) {
        std::vector<BigCell>& row = cells.glyphCells.emplace_back();
        for (int c = 0; c < font.size.Cells(); ++c) {
            const TCharPattern pattern = BigCellPattern(glyph.dots, font.size, c);
            if (const auto it = romCode.find(pattern); it != romCode.end()) {
                row.push_back({BigCellKind::Rom, it->second});
                continue;
            }
            // The next free index is offered, but a known pattern keeps its own: cells A, B, A get
            // 0, 1, 0, and only the first two add to patterns.
            const auto [at, added] =
                patternOf.emplace(pattern, static_cast<int>(cells.patterns.size()));
            if (added) cells.patterns.push_back(pattern);
            row.push_back({BigCellKind::Pattern, at->second});
        }
    }
    return cells;
}

TBigFont BigFontOfCells(const TBigFont& font, const BigFontCells& cells, RomCode rom) {
    // Starting from a copy keeps all that is not dots; a glyph without an entry in glyphCells
    // stays as drawn.
    TBigFont shown = font;
    for (std::size_t g = 0; g < shown.glyphs.size() && g < cells.glyphCells.size(); ++g)
        for (int c = 0; c < font.size.Cells(); ++c)
            SetBigCellPattern(
                shown.glyphs[g].dots, font.size, c,
                BigCellShows(cells, cells.glyphCells[g][static_cast<std::size_t>(c)], rom));
    return shown;
}

}  // namespace core
