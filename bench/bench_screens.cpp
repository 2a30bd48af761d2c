// Screens projects: the CGRAM allocation of 100 screens over 200 glyphs (goal: under 50 ms),
// the whole plan of such a project (every line read, then the allocation), which the
// Screens window works out again after each edit, and a keystroke in a line of a 40 x 2
// screen up to the repainted display (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include "CgramAllocation.h"
#include "ScreenPicture.h"
#include "ScreenPlan.h"

namespace {

constexpr int kScreens = 100;
constexpr int kGlyphs = 200;

// For each screen 3 to 8 glyphs: some of a few icons most screens share, the rest from
// the screen's neighbourhood of the library, so glyphs come back after a few screens as
// the screens of a menu do.
std::vector<std::vector<int>> ScreenGlyphs(int slotCount) {
    std::mt19937 random(100);
    std::vector<std::vector<int>> screens(kScreens);
    for (int s = 0; s < kScreens; ++s) {
        std::vector<int>& glyphs = screens[s];
        const int count = 3 + int(random() % unsigned(slotCount - 2));
        while (int(glyphs.size()) < count) {
            const int glyph = random() % 3 == 0 ? int(random() % 6)
                                                : 6 + (2 * s + int(random() % 12)) % (kGlyphs - 6);
            if (std::find(glyphs.begin(), glyphs.end(), glyph) == glyphs.end())
                glyphs.push_back(glyph);
        }
    }
    return screens;
}

void BM_AllocateCgram(benchmark::State& state) {
    const int slotCount = static_cast<int>(state.range(0));
    const std::vector<std::vector<int>> screens = ScreenGlyphs(slotCount);
    for (auto _ : state) {
        const core::CgramAllocation allocation = core::AllocateCgram(screens, slotCount);
        benchmark::DoNotOptimize(allocation.glyphInSlot.data());
    }
    std::vector<int> order(kScreens);
    for (int s = 0; s < kScreens; ++s) order[s] = s;
    int written = 0;
    for (int glyphs : core::CgramWrites(core::AllocateCgram(screens, slotCount), order))
        written += glyphs;
    int reloading = 0;
    for (const std::vector<int>& glyphs : screens) reloading += int(glyphs.size());
    state.counters["glyphs_written"] = written;
    state.counters["reloading"] = reloading;
}
BENCHMARK(BM_AllocateCgram)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);

// A 20 x 4 project of the same screens, each line naming its glyphs among text.
core::ScreenProject Project100x200() {
    core::ScreenProject project;
    project.display = {{20, 4}, RomCode::A00, FontMode::Font5x7, core::Backlight::Green};
    for (int g = 0; g < kGlyphs; ++g) {
        core::ScreenGlyph glyph{"g" + std::to_string(g), std::nullopt, {}};
        for (int row = 0; row < 8; ++row) glyph.rows[row] = std::uint8_t((g >> (row % 5)) ^ row);
        glyph.rows[7] = std::uint8_t(g & 0x1F);
        glyph.rows[6] = std::uint8_t(g >> 5);
        project.glyphs.push_back(glyph);
    }
    const std::vector<std::vector<int>> screens = ScreenGlyphs(8);
    for (int s = 0; s < kScreens; ++s) {
        core::Screen screen{
            "screen" + std::to_string(s), {"Menu " + std::to_string(s), "", "", ""}, {}};
        for (std::size_t i = 0; i < screens[s].size(); ++i)
            screen.lines[1 + i / 3] += "{g" + std::to_string(screens[s][i]) + "} ";
        screen.lines[3] += "°C äöü";
        project.screens.push_back(screen);
    }
    return project;
}

void BM_PlanProject(benchmark::State& state) {
    const core::ScreenProject project = Project100x200();
    for (auto _ : state) {
        const core::ScreenPlan plan = core::PlanScreens(project);
        benchmark::DoNotOptimize(plan.screens.data());
        if (!plan.problems.empty()) state.SkipWithError(plan.problems.front().what.c_str());
    }
}
BENCHMARK(BM_PlanProject)->Unit(benchmark::kMillisecond);

// A 40 x 2 device of twelve screens and thirty glyphs; a character typed at the end of the
// selected screen's first line: the project planned again and the screen drawn.
void BM_KeystrokeInScreenLine40x2(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    core::ScreenProject project;
    project.display = {{40, 2}, RomCode::A00, FontMode::Font5x7, core::Backlight::Green};
    for (int g = 0; g < 30; ++g) {
        core::ScreenGlyph glyph{"icon" + std::to_string(g), std::nullopt, {}};
        for (int row = 0; row < 8; ++row) glyph.rows[row] = std::uint8_t((g * 7 + row * 3) & 0x1F);
        project.glyphs.push_back(glyph);
    }
    for (int s = 0; s < 12; ++s) {
        std::string icons;
        for (int i = 0; i < 6; ++i) icons += "{icon" + std::to_string((s * 2 + i) % 30) + "}";
        project.screens.push_back(
            {"screen" + std::to_string(s),
             {"Temp " + icons + " 21.5°C  Hum 45%", "Menu > Settings > Display > Backlight"},
             {}});
    }
    std::string& line = project.screens[5].lines[0];
    const std::size_t typedFrom = line.size();
    for (auto _ : state) {
        line += 'x';
        if (line.size() > typedFrom + 8) line.resize(typedFrom);
        const core::ScreenPlan plan = core::PlanScreens(project);
        QImage picture = core::RenderScreen(project, plan, 5, core::Backlight::Green, scale);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_KeystrokeInScreenLine40x2)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
