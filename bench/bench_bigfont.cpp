// Fit to Eight as the big-font editor runs it: a 2 x 2 font of 12 glyphs (under 200 ms) and
// a 3 x 4 font of 16 (under 2 s), both drawn freely, so that hardly two cells are alike;
// and the split and big text a screen's display needs on every keystroke.
#include <benchmark/benchmark.h>

#include "BigFontFit.h"
#include "BigFontFixtures.h"
#include "BigText.h"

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

}  // namespace

BENCHMARK_MAIN();
