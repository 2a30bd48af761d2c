// The modeless windows, measured in-process on the offscreen platform: opening the
// Character ROM window up to its grid's first paint, and switching the ROM with it open,
// alone and beside the main window's preview.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <memory>

#include "Image.h"
#include "Registry.h"
#include "RomChartView.h"
#include "RomChoice.h"
#include "uCelvora.h"
#include "uCharacterRom.h"

namespace {

// Counts the paints of a widget.
class Paints : public QObject {
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A ROM choice kept in a scratch settings file, so that switching writes as it does for
// a user.
struct ScratchChoice {
    QTemporaryDir dir;
    platform::RegistryStore store{dir.filePath("Pixmora.reg")};
    RomChoice choice{&store};
};

void waitForPaints(const Paints& paints, int count) {
    while (paints.count < count) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_OpenCharacterRomWindow(benchmark::State& state) {
    ScratchChoice scratch;
    for (auto _ : state) {
        auto window = std::make_unique<TfrmCharacterRom>(nullptr, &scratch.choice);
        Paints paints(window->grdRom->viewport());
        window->show();
        waitForPaints(paints, 1);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCharacterRomWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// From the choice up to the chart repainted with the other ROM's glyphs.
void BM_SwitchRomWithTheChartOpen(benchmark::State& state) {
    ScratchChoice scratch;
    TfrmCharacterRom window(nullptr, &scratch.choice);
    Paints paints(window.grdRom->viewport());
    window.show();
    waitForPaints(paints, 1);
    RomCode rom = RomCode::A00;
    for (auto _ : state) {
        rom = rom == RomCode::A00 ? RomCode::A02 : RomCode::A00;
        const int before = paints.count;
        scratch.choice.SetRom(rom);
        waitForPaints(paints, before + 1);
    }
}
BENCHMARK(BM_SwitchRomWithTheChartOpen)->Unit(benchmark::kMillisecond);

// The same with the main window on show and the chart opened from its Edit menu: up to
// the chart and the preview (its up-downs' ranges and outer glyphs) both repainted.
void BM_SwitchRomWithTheChartAndThePreviewOpen(benchmark::State& state) {
    ScratchChoice scratch;
    TfrmPixmora main(nullptr, &scratch.choice);
    Paints preview(main.imgPreviewScreen);
    main.show();
    waitForPaints(preview, 1);
    main.mnuEditCharRomClick();
    Paints chart(main.CharacterRomWindow()->grdRom->viewport());
    waitForPaints(chart, 1);
    RomCode rom = RomCode::A00;
    for (auto _ : state) {
        rom = rom == RomCode::A00 ? RomCode::A02 : RomCode::A00;
        const int chartBefore = chart.count, previewBefore = preview.count;
        scratch.choice.SetRom(rom);
        waitForPaints(chart, chartBefore + 1);
        waitForPaints(preview, previewBefore + 1);
    }
}
BENCHMARK(BM_SwitchRomWithTheChartAndThePreviewOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without it the platform holds every repaint back by 5 ms to gather updates, a wait that
    // is none of our work.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
