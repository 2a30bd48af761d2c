// The modeless windows, measured in-process on the offscreen platform: opening the
// Character ROM window up to its grid's first paint, and switching the ROM with it open,
// alone and beside the main window's preview (and the Character Set window); opening the
// Character Set window, a keystroke in its display text and a dot click with it open, each
// up to the repainted display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>

#include "DisplayView.h"
#include "Image.h"
#include "Paints.h"
#include "Registry.h"
#include "RomChartView.h"
#include "RomChoice.h"
#include "Shape.h"
#include "SlotButton.h"
#include "uCelvora.h"
#include "uCharacterRom.h"
#include "uCharacterSet.h"

namespace {

// A ROM choice kept in a scratch settings file, so that switching writes as it does for
// a user.
struct ScratchChoice {
    QTemporaryDir dir;
    platform::RegistryStore store{dir.filePath("Pixmora.reg")};
    RomChoice choice{&store};
};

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

// The main window on show with the Character Set window open beside it, its display
// 40 x 2 and two lines of text on it.
struct WithSetWindow {
    ScratchChoice scratch;
    TfrmPixmora window{nullptr, &scratch.choice};
    TfrmCharacterSet* set = nullptr;
    WithSetWindow() {
        Paints main(window.centralWidget());
        window.show();
        waitForPaints(main, 1);
        window.mnuEditCharSetClick();
        set = window.CharacterSetWindow();
        set->cboDisplaySize->setCurrentIndex(set->cboDisplaySize->count() - 1);  // 40 x 2
        set->edtDisplayText->setPlainText(
            QStringLiteral("Temp \\0 21.5C  Hum \\1 45%  Bat \\2\\3\\4\n\\5\\6\\7 Menu"));
        Paints paints(set->imgDisplay);
        set->imgDisplay->update();
        waitForPaints(paints, 1);
    }
};

// From the menu item up to the first paint of the window's display; the window is built
// then, as it is the first time a user opens it.
void BM_OpenCharacterSetWindow(benchmark::State& state) {
    ScratchChoice scratch;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TfrmPixmora>(nullptr, &scratch.choice);
        Paints main(window->centralWidget());
        window->show();
        waitForPaints(main, 1);
        state.ResumeTiming();
        window->mnuEditCharSetClick();
        Paints paints(window->CharacterSetWindow()->imgDisplay);
        waitForPaints(paints, 1);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCharacterSetWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One key typed into the display text (a letter, then a backspace taking it away) up to
// the repainted 40 x 2 display.
void BM_DisplayTextKeystroke40x2(benchmark::State& state) {
    WithSetWindow w;
    QPlainTextEdit* text = w.set->edtDisplayText;
    text->moveCursor(QTextCursor::End);
    Paints paints(w.set->imgDisplay);
    bool letter = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                        letter ? QStringLiteral("a") : QString());
        const int painted = paints.count;
        QApplication::sendEvent(text, &press);
        waitForPaints(paints, painted + 1);
        letter = !letter;
    }
}
BENCHMARK(BM_DisplayTextKeystroke40x2)->Unit(benchmark::kMicrosecond);

// One key typed at the start of a long display text (a letter, then a backspace) up to the
// repainted 40 x 2 display: the cost should not follow the text's length. Arguments: the
// text's length in characters, and 1 for one line, 0 for lines of 80 characters.
void BM_DisplayTextKeystrokeInALongText(benchmark::State& state) {
    WithSetWindow w;
    QPlainTextEdit* text = w.set->edtDisplayText;
    const int length = int(state.range(0));
    QString content(length, QLatin1Char('x'));
    if (state.range(1) == 0)
        for (int at = 80; at < length; at += 81) content[at] = QLatin1Char('\n');
    text->setPlainText(content);
    text->moveCursor(QTextCursor::Start);
    Paints paints(w.set->imgDisplay);
    bool letter = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                        letter ? QStringLiteral("a") : QString());
        const int painted = paints.count;
        QApplication::sendEvent(text, &press);
        waitForPaints(paints, painted + 1);
        letter = !letter;
    }
}
BENCHMARK(BM_DisplayTextKeystrokeInALongText)
    ->Args({80, 0})
    ->Args({4096, 0})
    ->Args({4096, 1})
    ->Unit(benchmark::kMicrosecond);

// A dot click with the set window open: the slot's picture and the display follow, up to
// the repainted display.
void BM_CellClickWithSetWindowOpen(benchmark::State& state) {
    WithSetWindow w;
    platform::TShape* cell = w.window.Shapes[4];
    Paints paints(w.set->imgDisplay);
    for (auto _ : state) {
        const int painted = paints.count;
        w.window.Shape1MouseDown(cell, Qt::LeftButton);
        w.window.grdDotsStrokeEnded();
        waitForPaints(paints, painted + 1);
    }
}
BENCHMARK(BM_CellClickWithSetWindowOpen)->Unit(benchmark::kMicrosecond);

// The same with the selected slot's button holding the keyboard focus: its focus frame
// is drawn with each repaint of the button.
void BM_CellClickWithTheSlotFocused(benchmark::State& state) {
    WithSetWindow w;
    w.set->activateWindow();
    QApplication::processEvents();
    w.set->btnSlots[0]->setFocus(Qt::TabFocusReason);
    platform::TShape* cell = w.window.Shapes[4];
    Paints paints(w.set->btnSlots[0]);
    for (auto _ : state) {
        const int painted = paints.count;
        w.window.Shape1MouseDown(cell, Qt::LeftButton);
        w.window.grdDotsStrokeEnded();
        waitForPaints(paints, painted + 1);
    }
}
BENCHMARK(BM_CellClickWithTheSlotFocused)->Unit(benchmark::kMicrosecond);

// Switching the ROM with the chart, the set window and the preview open: up to the chart,
// the set window's display and the preview all repainted.
void BM_SwitchRomWithTheChartTheSetWindowAndThePreviewOpen(benchmark::State& state) {
    WithSetWindow w;
    Paints preview(w.window.imgPreviewScreen);
    Paints display(w.set->imgDisplay);
    w.window.mnuEditCharRomClick();
    Paints chart(w.window.CharacterRomWindow()->grdRom->viewport());
    waitForPaints(chart, 1);
    RomCode rom = RomCode::A00;
    for (auto _ : state) {
        rom = rom == RomCode::A00 ? RomCode::A02 : RomCode::A00;
        const int chartBefore = chart.count, previewBefore = preview.count,
                  displayBefore = display.count;
        w.scratch.choice.SetRom(rom);
        waitForPaints(chart, chartBefore + 1);
        waitForPaints(preview, previewBefore + 1);
        waitForPaints(display, displayBefore + 1);
    }
}
BENCHMARK(BM_SwitchRomWithTheChartTheSetWindowAndThePreviewOpen)->Unit(benchmark::kMillisecond);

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
