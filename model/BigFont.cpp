#include "BigFont.h"

#include <bit>

std::string BigCellSizeTag(BigCellSize size) {
    return std::to_string(size.columns) + "x" + std::to_string(size.rows);
}

std::optional<BigCellSize> ParseBigCellSize(std::string_view text) {
    for (BigCellSize size : kBigCellSizes)
        if (text == BigCellSizeTag(size)) return size;
    return std::nullopt;
}

std::string BigCellSizeList() {
    std::string list;
    for (BigCellSize size : kBigCellSizes)
        list += (list.empty() ? "" : ", ") + BigCellSizeTag(size);
    return list;
}

BigDots BlankBigDots(BigCellSize size) {
    return BigDots(static_cast<std::size_t>(size.DotRows()), 0);
}

namespace {

BigDotRow BitOf(BigCellSize size, int x) {
    return static_cast<BigDotRow>(1u << (size.DotColumns() - 1 - x));
}

// How far the cell's five dots are shifted up from bit 0 in a row.
int CellShift(BigCellSize size, int cellColumn) {
    return (size.columns - 1 - cellColumn) * kDotColumns;
}

}  // namespace

bool BigDot(const BigDots& dots, BigCellSize size, int x, int y) {
    return (dots[static_cast<std::size_t>(y)] & BitOf(size, x)) != 0;
}

void SetBigDot(BigDots& dots, BigCellSize size, int x, int y, bool lit) {
    BigDotRow& row = dots[static_cast<std::size_t>(y)];
    row = static_cast<BigDotRow>(lit ? row | BitOf(size, x) : row & ~BitOf(size, x));
}

TCharPattern BigCellPattern(const BigDots& dots, BigCellSize size, int cell) {
    const int shift = CellShift(size, cell % size.columns);
    const int top = cell / size.columns * kBigCellDotRows;
    TCharPattern pattern{};
    for (int r = 0; r < kBigCellDotRows; ++r)
        pattern[r] =
            static_cast<std::uint8_t>((dots[static_cast<std::size_t>(top + r)] >> shift) & 0x1F);
    return pattern;
}

void SetBigCellPattern(BigDots& dots, BigCellSize size, int cell, const TCharPattern& pattern) {
    const int shift = CellShift(size, cell % size.columns);
    const int top = cell / size.columns * kBigCellDotRows;
    const auto mask = static_cast<BigDotRow>(0x1F << shift);
    for (int r = 0; r < kBigCellDotRows; ++r) {
        BigDotRow& row = dots[static_cast<std::size_t>(top + r)];
        row = static_cast<BigDotRow>((row & ~mask) | ((pattern[r] & 0x1F) << shift));
    }
}

const BigGlyph* FindBigGlyph(const TBigFont& font, std::string_view character) {
    for (const BigGlyph& glyph : font.glyphs)
        if (glyph.character == character) return &glyph;
    return nullptr;
}

int BigDotsDifference(const BigDots& a, const BigDots& b) {
    int count = 0;
    for (std::size_t y = 0; y < a.size() && y < b.size(); ++y)
        count += std::popcount(static_cast<unsigned>(a[y] ^ b[y]));
    return count;
}
