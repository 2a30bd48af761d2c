// The whole-display picture: a 40 x 2 display from its text, as the set window repaints it
// on every keystroke, at the scales a window is likely to use; and the set file's round trip.
#include <benchmark/benchmark.h>

#include "DisplayPicture.h"
#include "SetFile.h"

namespace {

TCharacterSet SampleSet() {
    TCharacterSet set;
    for (int slot = 0; slot < kSetSlots; ++slot)
        for (int row = 0; row < kPatternRows; ++row)
            set.patterns[slot][row] = static_cast<std::uint8_t>((slot * 7 + row * 3) & 0x1F);
    return set;
}

constexpr char kText[] =
    "Temp \\0 21.5C  Hum \\1 45%  Bat \\2\\3\\4 \\x08 ok\n"
    "\\5\\6\\7 Menu > Settings > Display > Backlight \\\\ on";

void BM_Render40x2FromText(benchmark::State& state) {
    const TCharacterSet set = SampleSet();
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const core::DisplayText text = core::ParseDisplayText(kText, {40, 2});
        QImage picture =
            core::RenderDisplay(text.lines, set, RomCode::A00, core::Backlight::Green, scale);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_Render40x2FromText)->Arg(2)->Arg(3)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_SetFileRoundTrip(benchmark::State& state) {
    const TCharacterSet set = SampleSet();
    for (auto _ : state) {
        const TCharacterSet back = core::DecodeSetFile(core::EncodeSetFile(set, "bench.lcdset"));
        benchmark::DoNotOptimize(back.patterns.data());
    }
}
BENCHMARK(BM_SetFileRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
