/*
 * Lays a text out in a big font as single display cells. The text is split into characters, each
 * is looked up in the font, and its cells are placed from left to right; those off the display are
 * dropped. Patterns are gathered only from the cells that remain, so a glyph that is cut off asks
 * for no more than it shows. Problems are reported beside the layout and do not stop it.
 */
#include "BigText.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <set>

namespace core {

namespace {

// One string per code point, in UTF-8 again, the form in which glyphs hold their character.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> out;
    for (char32_t c : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4())
        out.push_back(QString::fromUcs4(&c, 1).toStdString());
    return out;
}

// Turns positions counted from 0 into ones counted from 1: 6 and 15 read "7 to 16".
std::string Needs(const char* what, int first, int last, int has) {
    return std::string(what) + " " + std::to_string(first + 1) + " to " + std::to_string(last + 1) +
           ", the display has " + std::to_string(has);
}

}  // namespace

BigTextLayout LayoutBigText(const TBigFont& font, const BigFontCells& cells, std::string_view text,
                            int column, int line, DisplaySize size) {
    BigTextLayout layout;
    const std::vector<std::string> characters = Characters(text);
    const BigCellSize cell = font.size;
    std::set<int> patterns;
    std::set<std::string> missing;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const BigGlyph* glyph = FindBigGlyph(font, characters[i]);
        // insert tells whether the character is new to the set, so one that is missing several
        // times is reported once. A missing space is no problem.
        if (!glyph && characters[i] != " " && missing.insert(characters[i]).second)
            layout.problems.push_back("big font \"" + font.name + "\" has no \"" + characters[i] +
                                      "\"");
        // The glyph's index, which also finds its cells, comes from its place in font.glyphs. The
        // 0 for a missing glyph is never used.
        const std::size_t g = glyph ? static_cast<std::size_t>(glyph - font.glyphs.data()) : 0;
        for (int c = 0; c < cell.Cells(); ++c) {
            const int x = column + static_cast<int>(i) * cell.columns + c % cell.columns;
            const int y = line + c / cell.columns;
            if (x < 0 || y < 0 || x >= size.columns || y >= size.rows) continue;
            // A character without a glyph still writes its cells, as default ones, and the text
            // after it keeps its place.
            const BigCell shown =
                glyph ? cells.glyphCells.at(g).at(static_cast<std::size_t>(c)) : BigCell{};
            if (shown.kind == BigCellKind::Pattern) patterns.insert(shown.value);
            layout.cells.push_back({x, y, shown});
        }
    }
    const std::string quoted = "big text \"" + std::string(text) + "\"";
    // The last column used: five characters 2 cells wide from column 6 end at 6 + 10 - 1 = 15. An
    // empty text uses none, so both edge checks leave it out.
    const int right = column + static_cast<int>(characters.size()) * cell.columns - 1;
    if (!characters.empty() && right >= size.columns)
        layout.problems.push_back(quoted + " runs past the display's right edge: it needs " +
                                  Needs("columns", column, right, size.columns));
    const int bottom = line + cell.rows - 1;
    if (!characters.empty() && bottom >= size.rows)
        layout.problems.push_back(quoted + " runs past the display's bottom edge: it needs " +
                                  Needs("lines", line, bottom, size.rows));
    layout.patterns.assign(patterns.begin(), patterns.end());
    return layout;
}

}  // namespace core
