#pragma once
// A screens project with a big font, and steps that show its screens and draw big text over
// them with the exported FONT_print_big: after each, the display must be the picture of the
// step's expected screen, which writes the same big text. The tests of the exported code
// run these steps on models of the controller.
#include <QByteArray>
#include <QString>
#include <vector>

#include "BigFontFixtures.h"
#include "PatternArt.h"
#include "ScreenProject.h"

namespace bigtexttest {

struct Print {
    int column;
    int row;
    QByteArray text;  // UTF-8
};

struct Step {
    const char* show;  // the screen shown first
    std::vector<Print> prints;
    const char* expected;  // the screen the display must then look like
};

// The screens to show, then those the steps' pictures come from; the last one has big text
// past the display's edge, which a screen refuses (so it is not in the file the tool reads).
inline core::ScreenProject Project() {
    core::ScreenProject p;
    p.display = {{16, 2}, RomCode::A00, FontMode::Font5x7, core::Backlight::Blue};
    p.glyphs = {
        {"flag", std::nullopt, Art({"#....", "###..", "#####", "###..", "#...."})},
        {"bell", std::nullopt, Art({"..#..", ".###.", ".###.", "#####", ".....", "..#.."})}};
    TBigFont digits = fixtures::Digits2x2();
    digits.name = "clock";
    // Characters the code must quote: the degree sign (two bytes of UTF-8) and '"'.
    digits.glyphs.push_back({"\xc2\xb0", FindBigGlyph(digits, "7")->dots});
    digits.glyphs.push_back({"\"", FindBigGlyph(digits, "1")->dots});
    p.bigFonts = {digits};
    p.screens = {
        {"time", {"{big:clock:12}{flag} {big:clock:45}", ""}, {}},
        {"menu", {"{bell} Menu", "{flag} x"}, {}},
        {"blank", {}, {}},
        {"blank_0789", {"  {big:clock:0789}"}, {}},
        {"menu_1", {"{bell} Menu    {big:clock:1}", "{flag} x"}, {}},
        {"time_45", {"{big:clock:45}{flag} {big:clock:45}", ""}, {}},
        {"blank_9x3", {"{big:clock:9}  {big:clock:3}"}, {}},
        {"quoted", {"{big:clock:\"\xc2\xb0}"}, {}},
        {"edge", {"            {big:clock:3456}"}, {}},
    };
    return p;
}

inline std::vector<Step> Steps() {
    return {
        {"TIME", {}, "time"},
        {"MENU", {}, "menu"},
        {"BLANK", {{2, 0, "0789"}}, "blank_0789"},
        // Beside the screen's glyphs, in a slot it leaves alone.
        {"MENU", {{10, 0, "1"}}, "menu_1"},
        // Over the screen's own big text, with the patterns it already has.
        {"TIME", {{0, 0, "45"}}, "time_45"},
        // Characters the font lacks are blank cells, their places kept.
        {"BLANK", {{0, 0, "9x\xc3\xa9"}, {4, 0, "3"}}, "blank_9x3"},
        {"BLANK", {{0, 0, "\"\xc2\xb0"}}, "quoted"},
        {"BLANK", {{12, 0, "3456"}}, "edge"},
        {"TIME", {}, "time"},
    };
}

// text as a C string literal (bytes past ASCII in octal).
inline QByteArray CLiteral(const QByteArray& text) {
    QByteArray out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || byte < 0x20 || c == '"' || c == '\\')
            out += "\\" + QByteArray::number(byte, 8).rightJustified(3, '0');
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace bigtexttest
