// The project's big fonts: the list's steps, and the selected font drawn in the big-font
// editor's document, whose strokes and fits come back here as steps of the project.
#include <algorithm>

#include "Identifiers.h"
#include "ScreensDocument.h"

namespace {

// The index in `except` is left out of the search, so a font being renamed doesn't clash with
// itself. No index equals -1, so -1 checks the whole list.
bool BigFontNameTaken(const std::vector<TBigFont>& fonts, const std::string& name, int except) {
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (static_cast<int>(i) != except && fonts[i].name == name) return true;
    return false;
}

// Every "{big:from:" that is big text (not after a backslash) becomes "{big:to:".
std::string RenameBigReferences(const std::string& line, const std::string& from,
                                const std::string& to) {
    // The closing colon belongs to the search text: renaming big_1 must leave "{big:big_10:"
    // alone.
    const std::string was = "{big:" + from + ":";
    std::string out;
    for (std::size_t at = 0; at < line.size();) {
        // A backslash and the character after it are copied as a pair, so the "{" of "\{big:" is
        // never tested as the start of a reference.
        if (line[at] == '\\' && at + 1 < line.size()) {
            out += line.substr(at, 2);
            at += 2;
        } else if (line.compare(at, was.size(), was) == 0) {
            out += "{big:" + to + ":";
            // Scanning goes on after the match and never reads the new name, so renaming "a" to
            // "ab" replaces each reference just once.
            at += was.size();
        } else {
            out += line[at++];
        }
    }
    return out;
}

}  // namespace

// The editor shows the selected font as the project holds it, with the budget the screens
// leave it; an edit there comes back through bigFontCommitted.
void ScreensDocument::showBigFont() {
    const int f = state_.bigFont;
    const RomCode rom = Project().display.rom;
    // A negative index means no font is selected; it must leave here, before it is used as an
    // index below.
    if (f < 0) return bigFont_->Show(TBigFont{}, rom, 0);
    bigFont_->Show(Project().bigFonts[f], rom, plan_.bigFonts[f].budget);
}

void ScreensDocument::bigFontCommitted(const QString& step, const TBigFont& after) {
    if (state_.bigFont < 0) return;
    State next = state_;
    next.project.bigFonts[state_.bigFont] = after;
    change(next, step);
    showBigFont();  // a stroke that changed nothing in the end is taken back on show
}

void ScreensDocument::SelectBigFont(int font) {
    if (font < 0 || font >= static_cast<int>(Project().bigFonts.size()) || font == state_.bigFont)
        return;
    // A stroke must end while state_.bigFont still names its font, because bigFontCommitted writes
    // the result to whichever font is selected then.
    if (bigFont_->InStroke()) bigFont_->EndStroke();
    state_.bigFont = font;
    showBigFont();
    announce(kBigFonts);
}

void ScreensDocument::AddBigFont(BigCellSize size) {
    TBigFont font;
    // Takes the lowest free number: with big_1 and big_3 in the project, the new font is big_2.
    for (int n = 1;; ++n) {
        font.name = "big_" + std::to_string(n);
        if (!BigFontNameTaken(Project().bigFonts, font.name, -1)) break;
    }
    font.size = size;
    for (char digit = '0'; digit <= '9'; ++digit)
        font.glyphs.push_back({std::string(1, digit), BlankBigDots(size)});
    State after = state_;
    after.project.bigFonts.push_back(std::move(font));
    after.bigFont = static_cast<int>(after.project.bigFonts.size()) - 1;
    change(after, QStringLiteral("Add Big Font"));
}

void ScreensDocument::RemoveBigFont(int font) {
    if (font < 0 || font >= static_cast<int>(Project().bigFonts.size())) return;
    State after = state_;
    after.project.bigFonts.erase(after.project.bigFonts.begin() + font);
    // The following font takes over the selection, or the new last one: removing font 2 of three
    // gives min(2, 1) = 1. Removing the only font gives -1, no selection.
    after.bigFont = std::min(font, static_cast<int>(after.project.bigFonts.size()) - 1);
    change(after, QStringLiteral("Remove Big Font"));
}

std::string ScreensDocument::RenameBigFont(int font, const std::string& name) {
    if (font < 0 || font >= static_cast<int>(Project().bigFonts.size())) return {};
    if (const std::string why = core::IdentifierProblem(name); !why.empty())
        return "The name \"" + name + "\" " + why + ".";
    if (BigFontNameTaken(Project().bigFonts, name, font))
        return "Another big font is named \"" + name + "\".";
    State after = state_;
    const std::string old = Project().bigFonts[font].name;
    after.project.bigFonts[font].name = name;
    // A screen's first frame is in `lines`, the others in `moreFrames`. Both are rewritten in the
    // same step as the name, so undo brings back name and references together.
    for (core::Screen& screen : after.project.screens) {
        for (std::string& line : screen.lines) line = RenameBigReferences(line, old, name);
        for (core::ScreenFrame& frame : screen.moreFrames)
            for (std::string& line : frame.lines) line = RenameBigReferences(line, old, name);
    }
    change(after, QStringLiteral("Rename Big Font"));
    return {};
}

std::string ScreensDocument::SetBigFontCharacters(int font, const QString& characters) {
    if (font < 0 || font >= static_cast<int>(Project().bigFonts.size())) return {};
    const TBigFont& was = Project().bigFonts[font];
    std::vector<BigGlyph> glyphs;
    // Going by code points keeps a character outside the basic plane whole, where QString holds it
    // as two units.
    for (const uint point : characters.toUcs4()) {
        const char32_t ch = point;
        const std::string text = QString::fromUcs4(&ch, 1).toStdString();
        if (std::any_of(glyphs.begin(), glyphs.end(),
                        [&text](const BigGlyph& glyph) { return glyph.character == text; }))
            return "The character \"" + text + "\" is in the list twice.";
        // Characters already in the font keep their dots, new ones start blank, and those not
        // listed are dropped. From 0, 1, 2 the text "20A" gives 2 and 0 as drawn, then a blank A.
        const BigGlyph* kept = FindBigGlyph(was, text);
        glyphs.push_back(kept ? *kept : BigGlyph{text, BlankBigDots(was.size)});
    }
    if (glyphs.empty()) return "A big font needs a glyph for at least one character.";
    State after = state_;
    after.project.bigFonts[font].glyphs = std::move(glyphs);
    change(after, QStringLiteral("Big Font Characters"));
    return {};
}
