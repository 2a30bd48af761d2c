/*
 * Writes a fit as text: a summary line, the patterns side by side, then each glyph's cells, with a
 * drawing only where dots are wrong. The font and the fit are read in parallel by glyph index, so
 * the fit must have been made from this very font, with its glyphs in the same order.
 */
#include "BigFontReport.h"

#include <cstdio>

#include "BigFontJson.h"

namespace core {

namespace {

std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Each pattern takes a space and kDotColumns characters, and its number is padded to the same
// width, so the numbers stand over their patterns.
std::string PatternsBlock(const std::vector<TCharPattern>& patterns) {
    if (patterns.empty()) return "patterns: none\n";
    std::string out = "patterns:\n ";
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        std::string head = std::to_string(p);
        out += " " + head + std::string(kDotColumns - head.size(), ' ');
    }
    out += "\n";
    for (int r = 0; r < kBigCellDotRows; ++r) {
        out += " ";
        for (const TCharPattern& pattern : patterns) {
            out += " ";
            // The highest bit is the leftmost dot: 10011 in binary prints as "#..##".
            for (int bit = kDotColumns - 1; bit >= 0; --bit)
                out += (pattern[r] >> bit) & 1 ? '#' : '.';
        }
        out += "\n";
    }
    return out;
}

// shown is the fitted glyph, not the drawing. A wrong dot that is lit there is therefore one the
// drawing has unlit (X), and a wrong unlit one is a dot the drawing has lit (o).
std::string GlyphArt(const BigDots& shown, const BigDots& wrong, BigCellSize size) {
    std::string out;
    for (int y = 0; y < size.DotRows(); ++y) {
        std::string row = BigDotRowText(shown, size, y);
        for (int x = 0; x < size.DotColumns(); ++x)
            if (BigDot(wrong, size, x, y)) row[x] = row[x] == '#' ? 'X' : 'o';
        out += "    " + row + "\n";
    }
    return out;
}

}  // namespace

std::string BigCellText(BigCell cell) {
    if (cell.kind == BigCellKind::Pattern) return std::to_string(cell.value);
    char text[8];
    // The mask keeps the code to two hex digits, so "$FF" and its terminator fit the buffer.
    std::snprintf(text, sizeof text, "$%02X", cell.value & 0xFF);
    return text;
}

std::string BigFitReport(const TBigFont& font, const BigFontFit& fit, int budget) {
    std::string out = font.name + ": " + BigCellSizeTag(font.size) + ", " +
                      Plural(static_cast<int>(font.glyphs.size()), "glyph", "glyphs") + ", " +
                      std::to_string(fit.cells.patterns.size()) + " of " +
                      Plural(budget, "custom character", "custom characters") + ", " +
                      (fit.Exact() ? "exact" : Plural(fit.wrongDots, "wrong dot", "wrong dots")) +
                      "\n";
    out += PatternsBlock(fit.cells.patterns);
    out += font.glyphs.empty() ? "glyphs: none\n" : "glyphs:\n";
    for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
        std::string line = "  \"" + font.glyphs[g].character + "\":";
        for (int c = 0; c < font.size.Cells(); ++c) {
            // Marks the start of each further row of cells: a 2x2 glyph gets its slash before cell
            // 2, as in "0 1 / 2 3".
            if (c > 0 && c % font.size.columns == 0) line += " /";
            line += " " + BigCellText(fit.cells.glyphCells[g][c]);
        }
        // The fit's total covers the whole font, so each glyph's own count is taken here from its
        // dots.
        const int wrong = BigDotsDifference(font.glyphs[g].dots, fit.fitted.glyphs[g].dots);
        if (wrong == 0) {
            out += line + "\n";
            continue;
        }
        out += line + ", " + Plural(wrong, "wrong dot", "wrong dots") + "\n";
        out += GlyphArt(fit.fitted.glyphs[g].dots, fit.wrong[g], font.size);
    }
    return out;
}

}  // namespace core
