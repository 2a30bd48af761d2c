// The animation player on the offscreen platform: a 40 x 2 animation at 24 frames a second
// (a scrolling text and three animated glyphs) played for three seconds; the share of one
// core the process used meanwhile (its CPU time over the wall time), and the frames it
// showed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <ctime>

#include "AnimationPlayer.h"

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
            s.duration = 42;  // 24 frames a second
        } else {
            s.moreFrames.push_back({42, lines});
        }
    }
    p.screens.push_back(s);
    return p;
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

void BM_Play40x2At24FramesASecond(benchmark::State& state) {
    const core::ScreenProject project = Animation(100);
    AnimationPlayer player;
    player.resize(900, 300);
    player.SetScreen(&project, 0);
    player.show();
    QApplication::processEvents();
    int shown = 0;
    QObject::connect(&player, &AnimationPlayer::frameShown, [&shown] { ++shown; });
    for (auto _ : state) {
        shown = 0;
        const double cpu = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        player.Play();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        player.Stop();
        state.counters["cpu_percent"] = 100 * (CpuSeconds() - cpu) / (wall.elapsed() / 1000.0);
        state.counters["frames_shown"] = shown;
    }
}
BENCHMARK(BM_Play40x2At24FramesASecond)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
