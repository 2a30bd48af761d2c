/*
 * Reads a typed line from left to right and turns it into display cells, noting problems on the
 * way instead of stopping. LineReader keeps the place in bytes (at_) and in characters (column_);
 * MoveTo advances both together, so reported columns stay right. Big text may add many cells at
 * once, while any other token adds exactly one. A reader serves one line, because Read moves its
 * result out.
 */
#include "ScreenLine.h"

#include <QString>

#include "RomUnicode.h"
#include "TypedText.h"

namespace core {

namespace {

constexpr int kFirstRomCode = 16;  // below are the CGRAM's codes
constexpr char kBigStart[] = "{big:";

// Reads one token at a time: each call adds one cell and says how far the text went.
class LineReader {
public:
    LineReader(std::string_view text, const ScreenProject& project)
        : text_(text), project_(project) {}

    ParsedLine Read() {
        while (at_ < text_.size()) {
            // Tested before Token, which would take the '{' for the start of a glyph name.
            if (text_.substr(at_).starts_with(kBigStart)) {
                BigText();
                continue;
            }
            // The column is stored before Token runs, because Token moves column_ past the text it
            // reads. columns and cells must stay the same length, as the plan looks up a cell's
            // column by the cell's index.
            line_.columns.push_back(column_);
            line_.cells.push_back(Token());
        }
        return std::move(line_);
    }

private:
    // The characters from at_ to end, counted; moves on to end.
    void MoveTo(std::size_t end) {
        // Steps by whole characters, so a letter of two UTF-8 bytes moves at_ by 2 and column_ by
        // 1.
        while (at_ < end) {
            at_ += DecodeUtf8At(text_, at_).length;
            ++column_;
        }
    }

    // The column is noted before MoveTo, so the problem points at the start of the token. The
    // default cell returned is a ROM blank, which keeps the cells after it in their places.
    ScreenCell Problem(std::size_t end, std::string what) {
        line_.problems.push_back({column_, std::move(what)});
        MoveTo(end);
        return {};
    }

    ScreenCell Token() {
        const char c = text_[at_];
        if (c == '\\') return Escape();
        if (c == '{') return GlyphName();
        if (c == '}') return Problem(at_ + 1, "'}' closes no glyph name (write \\} for a brace)");
        const Utf8Char ch = DecodeUtf8At(text_, at_);
        // A negative point marks bytes that do not decode. Just one byte is skipped, so reading
        // picks up again at the next one.
        if (ch.point < 0)
            return Problem(at_ + 1, CharacterName(text_, at_, 1, -1) + " is not UTF-8");
        return Character(static_cast<char32_t>(ch.point), at_, at_ + ch.length);
    }

    // The character point, written from nameAt to end, as the token that starts at at_.
    ScreenCell Character(char32_t point, std::size_t nameAt, std::size_t end) {
        // The ROM or glyph lookup comes first because a failure must still report the old column.
        // For an escape such as \{ nameAt lies after the backslash, so the message names only the
        // brace.
        if (const auto cell = CellForCharacter(project_, point)) {
            MoveTo(end);
            return *cell;
        }
        return Problem(end, CharacterName(text_, nameAt, end - nameAt, point) + " is not in ROM " +
                                RomCodeText(project_.display.rom) + " and no glyph stands for it");
    }

    ScreenCell Escape() {
        // '\0' stands for a backslash at the very end of the text.
        const char next = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
        // An escaped character takes the same lookup as a typed one, so a glyph can stand for it
        // when the ROM lacks it.
        if (next == '\\' || next == '{' || next == '}')
            return Character(static_cast<char32_t>(next), at_ + 1, at_ + 2);
        if (next == 'x') {
            const auto code = HexByteAt(text_, at_ + 2);
            // Only the two characters "\x" are skipped here: "\x4G" gives one blank with a
            // problem, then the cells of "4" and "G".
            if (!code) return Problem(at_ + 2, "\\x needs two hexadecimal digits, as in \\x41");
            if (*code < kFirstRomCode)
                return Problem(at_ + 4, "\\x" + std::string(text_.substr(at_ + 2, 2)) +
                                            " is a CGRAM code; show a glyph as {name}, and the "
                                            "program gives it a slot");
            MoveTo(at_ + 4);
            return {ScreenCell::Kind::Rom, *code};
        }
        // The character after the backslash is skipped whole, so its remaining bytes are not
        // reported again as bad UTF-8.
        const std::size_t end = next ? at_ + 1 + DecodeUtf8At(text_, at_ + 1).length : at_ + 1;
        return Problem(end,
                       "'\\' starts no escape: write \\\\ for a backslash, \\{ and \\} for braces, "
                       "\\xHH for a character code");
    }

    // {big:FONT:TEXT}: as many cells of kind Big as the text is wide, or one blank cell
    // with the problem.
    void BigText() {
        // Kept apart from column_ because every cell of the big text, and its entry in bigTexts,
        // names the column where "{big:" starts.
        const int column = column_;
        const auto problem = [&](std::size_t end, std::string what) {
            line_.columns.push_back(column);
            line_.cells.push_back(Problem(end, std::move(what)));
        };
        const std::size_t nameAt = at_ + std::string_view(kBigStart).size();
        std::size_t close = nameAt;
        std::string text;
        const std::size_t colon = text_.find(':', nameAt);
        const std::size_t brace = text_.find('}', nameAt);
        // A '}' ahead of the first ':' means the token ended without a TEXT part, as in
        // {big:digits}; the colon found belongs to later text. Reading goes on after that brace.
        if (colon == std::string_view::npos || (brace != std::string_view::npos && brace < colon))
            return problem(brace == std::string_view::npos ? text_.size() : brace + 1,
                           "big text is written {big:FONT:TEXT}");
        // Stops at the first '}' without a backslash before it, collecting TEXT with its escapes
        // resolved.
        for (close = colon + 1; close < text_.size() && text_[close] != '}'; ++close) {
            if (text_[close] != '\\') {
                text += text_[close];
                continue;
            }
            const char next = close + 1 < text_.size() ? text_[close + 1] : '\0';
            if (next != '\\' && next != '{' && next != '}') {
                const std::size_t end = text_.find('}', close + 1);
                return problem(end == std::string_view::npos ? text_.size() : end + 1,
                               "in big text, '\\' is written before '{', '}' or '\\' only");
            }
            text += next;
            ++close;
        }
        if (close >= text_.size())
            return problem(text_.size(), "'{big:' starts big text that no '}' ends");
        const std::string_view name = text_.substr(nameAt, colon - nameAt);
        const auto font = BigFontIndex(project_, name);
        if (!font) return problem(close + 1, "no big font is named \"" + std::string(name) + "\"");
        const int cell = static_cast<int>(line_.cells.size());
        // Counts code points, not bytes: two characters in a font 3 columns wide make 6 cells. An
        // empty TEXT makes none, so the plan meets no cell that leads to it.
        const int width = static_cast<int>(QString::fromStdString(text).toUcs4().size()) *
                          project_.bigFonts[*font].size.columns;
        // Taken before the push, so it is the index of the new entry; each Big cell carries it to
        // find its text again.
        const int index = static_cast<int>(line_.bigTexts.size());
        line_.bigTexts.push_back({*font, std::move(text), cell, column});
        for (int c = 0; c < width; ++c) {
            line_.columns.push_back(column);
            line_.cells.push_back({ScreenCell::Kind::Big, index});
        }
        MoveTo(close + 1);
    }

    ScreenCell GlyphName() {
        const std::size_t close = text_.find('}', at_ + 1);
        // Only the '{' is skipped, so the rest of the line is still read as characters, unlike
        // unclosed big text, which takes the rest of the line with it.
        if (close == std::string_view::npos)
            return Problem(at_ + 1,
                           "'{' starts a glyph name that no '}' ends (write \\{ for a "
                           "brace)");
        const std::string_view name = text_.substr(at_ + 1, close - at_ - 1);
        const auto glyph = GlyphIndex(project_, name);
        if (!glyph) {
            if (name.empty()) return Problem(close + 1, "{} names no glyph");
            return Problem(close + 1, "no glyph is named \"" + std::string(name) + "\"");
        }
        MoveTo(close + 1);
        return {ScreenCell::Kind::Glyph, *glyph};
    }

    std::string_view text_;
    const ScreenProject& project_;
    std::size_t at_ = 0;
    int column_ = 1;
    ParsedLine line_;
};

}  // namespace

std::optional<ScreenCell> CellForCharacter(const ScreenProject& project, char32_t ch) {
    // A ROM code below 16 is refused even if the lookup finds one, since that code would show a
    // CGRAM slot. The glyphs are then tried in project order and the first with this character
    // wins; a glyph without a character matches nothing.
    if (const auto code = RomCodeForCharacter(project.display.rom, ch);
        code && *code >= kFirstRomCode)
        return ScreenCell{ScreenCell::Kind::Rom, *code};
    for (std::size_t i = 0; i < project.glyphs.size(); ++i)
        if (project.glyphs[i].character == ch)
            return ScreenCell{ScreenCell::Kind::Glyph, static_cast<int>(i)};
    return std::nullopt;
}

ParsedLine ParseScreenLine(std::string_view text, const ScreenProject& project) {
    return LineReader(text, project).Read();
}

}  // namespace core
