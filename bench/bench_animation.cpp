// Animated screens: a 100-frame animation of a 40 x 2 display (a scrolling text and three
// animated glyphs) drawn and written as APNG and as GIF, as `celvora render --animation`
// does; and one frame's step as a player takes it at 24 frames a second (the bytes it sends
// and its picture).
#include <benchmark/benchmark.h>

#include "AnimatedPicture.h"
#include "ScreenFrames.h"

namespace {

core::ScreenProject Animation(int frames) {
    core::ScreenProject p;
    p.display.size = {40, 2};
    for (int g = 0; g < 3; ++g) {
        core::ScreenGlyph glyph{"g" + std::to_string(g), std::nullopt, {}};
        for (int k = 0; k < 4 + g; ++k) {
            TCharPattern rows{};
            for (int r = 0; r < 8; ++r)
                rows[r] = static_cast<std::uint8_t>((r * 5 + k * 3 + g) & 0x1F);
            if (k == 0)
                glyph.rows = rows;
            else
                glyph.moreFrames.push_back(rows);
        }
        p.glyphs.push_back(glyph);
    }
    const std::string text = "Celvora plays animated characters on HD44780 displays. ";
    core::Screen s{"scroll", {}, {}};
    for (int k = 0; k < frames; ++k) {
        std::string line;
        for (int c = 0; c < 40; ++c) line += text[(k + c) % text.size()];
        std::vector<std::string> lines{line, "{g0} {g1} {g2} frame " + std::to_string(k)};
        if (k == 0) {
            s.lines = lines;
            s.duration = 42;
        } else {
            s.moreFrames.push_back({42, lines});
        }
    }
    p.screens.push_back(s);
    return p;
}

void BM_Render100FramesApng(benchmark::State& state) {
    const core::ScreenProject p = Animation(100);
    for (auto _ : state) {
        const core::ScreenPlan plan = core::PlanScreens(p);
        const QByteArray file =
            core::EncodeApng(core::ScreenAnimation(p, plan, 0, core::Backlight::Green, 4));
        benchmark::DoNotOptimize(file.constData());
    }
}
BENCHMARK(BM_Render100FramesApng)->Unit(benchmark::kMillisecond);

void BM_Render100FramesGif(benchmark::State& state) {
    const core::ScreenProject p = Animation(100);
    for (auto _ : state) {
        const core::ScreenPlan plan = core::PlanScreens(p);
        const QByteArray file =
            core::EncodeGif(core::ScreenAnimation(p, plan, 0, core::Backlight::Green, 4));
        benchmark::DoNotOptimize(file.constData());
    }
}
BENCHMARK(BM_Render100FramesGif)->Unit(benchmark::kMillisecond);

// One step of a player: the next frame's bytes and picture. At 24 frames a second a frame
// lasts 41.7 ms; 5 % of a core is 2.08 ms of it.
void BM_PlayOneFrame40x2(benchmark::State& state) {
    const core::ScreenProject p = Animation(100);
    const core::ScreenPlan plan = core::PlanScreens(p);
    int k = 0;
    for (auto _ : state) {
        const core::FrameWrites w = core::FrameChanges(p, plan, 0, k);
        QImage picture = core::RenderFrame(p, plan, 0, k, core::Backlight::Green, 4);
        benchmark::DoNotOptimize(w.Bytes());
        benchmark::DoNotOptimize(picture.constBits());
        k = (k + 1) % 100;
    }
}
BENCHMARK(BM_PlayOneFrame40x2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
