// Fit to Eight as the big-font editor runs it: a 2 x 2 font of 12 glyphs (under 200 ms) and
// a 3 x 4 font of 16 (under 2 s), both drawn freely, so that hardly two cells are alike;
// the split and big text a screen's display needs on every keystroke, and the whole plan of
// screens with big text.
#include <benchmark/benchmark.h>

#include "BigFontFit.h"
#include "BigFontFixtures.h"
#include "BigText.h"
#include "ScreenPlan.h"

namespace {

TBigFont HandDrawn(BigCellSize size, const char* characters) {
    return fixtures::Roughened(fixtures::ScaledRomFont("bench", size, characters, RomCode::A00),
                               30);
}

void BM_FitToEight(benchmark::State& state, BigCellSize size, const char* characters) {
    const TBigFont font = HandDrawn(size, characters);
    int wrong = 0;
    for (auto _ : state) {
        const core::BigFontFit fit = core::FitBigFont(font, 8, RomCode::A00);
        wrong = fit.wrongDots;
        benchmark::DoNotOptimize(fit.cells.patterns.data());
    }
    state.counters["cells"] =
        static_cast<double>(core::SplitBigFont(font, RomCode::A00).patterns.size());
    state.counters["wrong_dots"] = wrong;
}
BENCHMARK_CAPTURE(BM_FitToEight, 2x2_12_glyphs, BigCellSize{2, 2}, "0123456789:C")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FitToEight, 3x4_16_glyphs, BigCellSize{3, 4}, "0123456789ABCDEF")
    ->Unit(benchmark::kMillisecond);

void BM_SplitAndLayOut(benchmark::State& state) {
    const TBigFont font = fixtures::Digits2x2();
    for (auto _ : state) {
        const core::BigFontCells cells = core::SplitBigFont(font, RomCode::A00);
        const core::BigTextLayout layout =
            core::LayoutBigText(font, cells, "12345678", 0, 0, {16, 2});
        benchmark::DoNotOptimize(layout.cells.data());
    }
}
BENCHMARK(BM_SplitAndLayOut)->Unit(benchmark::kMicrosecond);

// A keystroke's plan of a 40 x 2 project whose screens show big text: a font that fits its
// slots as drawn, and one that needs fitting (worked out once, then kept).
void BM_PlanScreensWithBigText(benchmark::State& state, bool fitted) {
    core::ScreenProject p;
    p.display.size = {40, 2};
    p.bigFonts = {fitted ? HandDrawn({2, 2}, "0123456789:C") : fixtures::Digits2x2()};
    p.bigFonts[0].name = "clock";
    p.screens = {{"time", {"{big:clock:0123456789}          12:45", "  "}, {}},
                 {"date", {"Mon 1 Jan  {big:clock:2027}", ""}, {}}};
    for (auto _ : state) {
        const core::ScreenPlan plan = core::PlanScreens(p);
        benchmark::DoNotOptimize(plan.screens.data());
    }
}
BENCHMARK_CAPTURE(BM_PlanScreensWithBigText, as_drawn, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlanScreensWithBigText, fitted, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
