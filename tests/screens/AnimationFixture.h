#pragma once
// Animated screens for the tests of the tool and of the code it writes: a spinner, a
// charging battery and a scrolling text on one display, and a screen without frames that
// shares the spinner's slot.
#include "PatternArt.h"
#include "ScreenProject.h"

namespace animationtest {

inline core::ScreenFrame Frame(int duration, std::vector<std::string> lines) {
    return {duration, std::move(lines)};
}

// 16 x 2, ROM A00: "busy" (six frames: a four-frame spinner, a three-frame battery, a
// text that changes), "still" (the spinner's frame 0 and the battery's), and "tick" (two
// frames of text alone).
inline core::ScreenProject Device16x2() {
    core::ScreenProject p;
    p.display = {{16, 2}, RomCode::A00, FontMode::Font5x7, core::Backlight::Blue};
    p.glyphs = {
        {"spin",
         std::nullopt,
         Art({"..#..", "..#..", "..#.."}),
         {Art({"....#", "...#.", "..#.."}), Art({"", "", "#####"}),
          Art({"#....", ".#...", "..#.."})}},
        {"battery",
         std::nullopt,
         Art({".###.", "#...#", "#...#", "#...#", "#####"}),
         {Art({".###.", "#...#", "#...#", "#####", "#####"}),
          Art({".###.", "#####", "#####", "#####", "#####"})}},
        {"plug", std::nullopt, Art({".#.#.", ".#.#.", "#####", ".###.", "..#.."})},
    };
    core::Screen busy{"busy", {"{spin} Working", "{battery} 0%"}, {}};
    busy.duration = 120;
    busy.moreFrames = {Frame(80, {"{spin} Working.", "{battery} 20%"}),
                       Frame(100, {"{spin} Working..", "{battery} 40% {plug}"}),
                       Frame(60, {"{spin} Working...", "{battery} 60% {plug}"}),
                       Frame(90, {"{spin} Working", "{battery} 80%"}),
                       Frame(70, {"{spin} Done", "{battery}100%"})};
    p.screens = {busy, {"still", {"{spin} {battery}", "{plug}"}, {}}};
    core::Screen tick{"tick", {"12:00"}, {}};
    tick.duration = 150;
    tick.moreFrames = {Frame(150, {"12 00"})};
    p.screens.push_back(tick);
    return p;
}

// 16 x 1 in the 5 x 10 font: eleven rows a glyph, codes 2k.
inline core::ScreenProject Tall16x1() {
    core::ScreenProject p;
    p.display = {{16, 1}, RomCode::A00, FontMode::Font5x10, core::Backlight::Amber};
    TCharPattern low = Art({"#####"}), high = Art({"", "", "", "", "", "", "", "", "", "#####"});
    p.glyphs = {{"wave", std::nullopt, low, {high}}, {"g", std::nullopt, Art({"#.#.#"})}};
    core::Screen s{"wave", {"{wave}{g} gjpqy"}, {}};
    s.duration = 100;
    s.moreFrames = {Frame(50, {"{g}{wave} gjpqy"}), Frame(75, {"{g}{wave} y"})};
    p.screens = {s};
    return p;
}

}  // namespace animationtest
