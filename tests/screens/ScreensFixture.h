#pragma once
// Screens files for the tests of the tool and of the code it writes: the README's example,
// and projects of many screens with more glyphs than a display holds at once.
#include <QFile>
#include <QString>

#include "PatternArt.h"
#include "ScreenFile.h"

namespace screenstest {

// The README's example of a screens file, as the README shows it.
inline QByteArray ReadmeExample() {
    QFile file(qEnvironmentVariable("CELVORA_SOURCE_DIR") + "/README.md");
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = file.readAll();
    const qsizetype section = text.indexOf("## Screens files");
    const qsizetype start = text.indexOf("```json\n", section) + 8;
    return text.mid(start, text.indexOf("```", start) - start);
}

inline QByteArray Encoded(const core::ScreenProject& project) {
    return QByteArray::fromStdString(core::EncodeScreenFile(project));
}

// A glyph whose dots are its number's bits, so every one looks different.
inline core::ScreenGlyph NumberedGlyph(const std::string& name, int n,
                                       std::optional<char32_t> ch = std::nullopt) {
    TCharPattern rows = Art({"#...#", ".#.#.", "..#.."});
    rows[4] = static_cast<std::uint8_t>(n & 0x1F);
    rows[5] = static_cast<std::uint8_t>((n >> 5) & 0x1F);
    rows[7] = 0x1F;
    rows[9] = 0x15;  // shows in 5 x 10 mode only
    return {name, ch, rows};
}

// A device of seven screens on a 20 x 4 display, with icons and Polish and German letters
// (eleven glyphs in all, up to eight on one screen), in ROM A00.
inline core::ScreenProject IconsAndLetters20x4() {
    core::ScreenProject p;
    p.display = {{20, 4}, RomCode::A00, FontMode::Font5x7, core::Backlight::Blue};
    const char* icons[] = {"battery", "signal", "bell", "lock", "plug"};
    for (int i = 0; i < 5; ++i) p.glyphs.push_back(NumberedGlyph(icons[i], i + 1));
    const std::pair<const char*, char32_t> letters[] = {{"a_ogonek", U'ą'}, {"e_ogonek", U'ę'},
                                                        {"l_stroke", U'ł'}, {"z_dot", U'ż'},
                                                        {"s_acute", U'ś'},  {"sharp_s", U'ß'}};
    for (int i = 0; i < 6; ++i)
        p.glyphs.push_back(NumberedGlyph(letters[i].first, 10 + i, letters[i].second));
    p.screens = {
        {"status", {"{battery} 73% {signal}", "Temp: 21°C", "", "{bell} 07:30"}, {}},
        {"menu", {"> Język", "  łąka {bell}", "  wyjście", "  {lock} żaba"}, {}},
        {"all", {"{battery}{signal}{bell}{lock}", "ąęłż", "", ""}, {}},
        {"german", {"Straße {lock}", "Grüße aus Köln", "Maß: 5µm", "ä ö ü ß"}, {}},
        {"empty", {}, {}},
        {"charging", {"{plug} {battery} \\x7E 100%", "żaba", "łąka", "pęd"}, {}},
        {"status again", {"{battery} 74% {signal}", "Temp: 22°C", "Ω", "{bell} 07:31"}, {}},
    };
    return p;
}

// Six screens on a 16 x 2 display in ROM A02, ten glyphs in all.
inline core::ScreenProject Menus16x2() {
    core::ScreenProject p;
    p.display = {{16, 2}, RomCode::A02, FontMode::Font5x7, core::Backlight::Green};
    for (int i = 0; i < 7; ++i)
        p.glyphs.push_back(NumberedGlyph("icon" + std::to_string(i), 20 + i));
    p.glyphs.push_back(NumberedGlyph("a_ogonek", 30, U'ą'));
    p.glyphs.push_back(NumberedGlyph("l_stroke", 31, U'ł'));
    p.glyphs.push_back(NumberedGlyph("z_dot", 32, U'ż'));
    p.screens = {
        {"one", {"{icon0}{icon1}{icon2}{icon3}", "Café déjà vu"}, {}},
        {"two", {"{icon4}{icon5}{icon6}{icon0}", "ąłż Ærø"}, {}},
        {"three", {"{icon1} \\{x\\} \\\\", "{icon2}{icon3}{icon4}{icon5}"}, {}},
        {"four", {"{icon6}{icon0}{icon1}ą", "ł ż ¿ «»"}, {}},
        {"five", {"", "\\x10\\x11 {icon2}"}, {}},
        {"six", {"{icon0}{icon1}{icon2}{icon3}", "{icon4}{icon5}ął"}, {}},
    };
    return p;
}

// A one-line display in the 5 x 10 font: four slots for six glyphs.
inline core::ScreenProject Tall16x1() {
    core::ScreenProject p;
    p.display = {{16, 1}, RomCode::A00, FontMode::Font5x10, core::Backlight::Amber};
    for (int i = 0; i < 6; ++i) p.glyphs.push_back(NumberedGlyph("t" + std::to_string(i), 40 + i));
    p.screens = {
        {"a", {"{t0}{t1}{t2}{t3} gjpqy"}, {}}, {"b", {"{t4}{t1} {t5}"}, {}},
        {"c", {"{t0}{t2}{t4}{t5}"}, {}},       {"d", {"{t3} \\xE7\\xEA"}, {}},
        {"e", {"{t1}{t3}{t5}{t0}"}, {}},
    };
    return p;
}

}  // namespace screenstest
