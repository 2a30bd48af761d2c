// The Screens window, measured in-process on the offscreen platform (in celvora_bench_windows):
// opening it from the Edit menu up to the first paint of its display, and a keystroke in the
// screen text of a 40 x 2 display up to the repainted display, alone and with Export Code
// open (which follows every edit).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "DisplayView.h"
#include "ExportCodeDialog.h"
#include "Paints.h"
#include "Registry.h"
#include "RomChoice.h"
#include "ScreensDocument.h"
#include "uCelvora.h"
#include "uScreens.h"

namespace {

struct ScratchRom {
    QTemporaryDir dir;
    platform::RegistryStore store{dir.filePath("Pixmora.reg")};
    RomChoice choice{&store};
};

// Eight glyphs on a 40 x 2 display, all of them on the screen typed into, with ROM letters.
core::ScreenProject Project40x2() {
    core::ScreenProject project;
    project.display = {{40, 2}, RomCode::A00, FontMode::Font5x7, core::Backlight::Green};
    for (int g = 0; g < 8; ++g) {
        TCharPattern rows{};
        for (int row = 0; row < 8; ++row)
            rows[row] = static_cast<std::uint8_t>((g * 5 + row * 3) & 0x1F);
        project.glyphs.push_back({"icon" + std::to_string(g), std::nullopt, rows});
    }
    project.screens = {
        {"status",
         {"{icon0} 21.5°C {icon1} 45% {icon2}{icon3}{icon4} Bat ok",
          "{icon5}{icon6}{icon7} Menu > Settings > Display"},
         {}},
        {"menu", {"> Backlight", "  Contrast"}, {}},
    };
    return project;
}

struct WithScreensWindow {
    ScratchRom rom;
    TfrmPixmora window{nullptr, &rom.choice};
    TfrmScreens* screens = nullptr;
    WithScreensWindow() {
        Paints main(window.centralWidget());
        window.show();
        waitForPaints(main, 1);
        window.mnuEditScreensClick();
        screens = window.ScreensWindow();
        screens->Document()->Load(Project40x2(), QString());
        Paints paints(screens->imgDisplay);
        screens->imgDisplay->update();
        waitForPaints(paints, 1);
    }
};

void BM_OpenScreensWindow(benchmark::State& state) {
    ScratchRom rom;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TfrmPixmora>(nullptr, &rom.choice);
        Paints main(window->centralWidget());
        window->show();
        waitForPaints(main, 1);
        state.ResumeTiming();
        window->mnuEditScreensClick();
        Paints paints(window->ScreensWindow()->imgDisplay);
        waitForPaints(paints, 1);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenScreensWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A letter, then a backspace taking it away, at the end of the first line.
void keystrokes(benchmark::State& state, TfrmScreens* screens) {
    QPlainTextEdit* text = screens->edtScreenText;
    QTextCursor cursor = text->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfLine);
    text->setTextCursor(cursor);
    Paints paints(screens->imgDisplay);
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

void BM_ScreenTextKeystroke40x2(benchmark::State& state) {
    WithScreensWindow w;
    keystrokes(state, w.screens);
}
BENCHMARK(BM_ScreenTextKeystroke40x2)->Unit(benchmark::kMicrosecond);

void BM_ScreenTextKeystroke40x2WithExportCodeOpen(benchmark::State& state) {
    WithScreensWindow w;
    w.screens->btnExportCode->click();
    QApplication::processEvents();
    keystrokes(state, w.screens);
}
BENCHMARK(BM_ScreenTextKeystroke40x2WithExportCodeOpen)->Unit(benchmark::kMicrosecond);

// The same up to the code on show in Export Code as well: its text follows the display.
void BM_ScreenTextKeystroke40x2UpToTheCodeOnShow(benchmark::State& state) {
    WithScreensWindow w;
    w.screens->btnExportCode->click();
    QApplication::processEvents();
    QPlainTextEdit* code = w.screens->ExportDialog()->txtCode;
    int shown = 0;
    QObject::connect(code, &QPlainTextEdit::textChanged, [&shown] { ++shown; });
    QPlainTextEdit* text = w.screens->edtScreenText;
    text->moveCursor(QTextCursor::End);
    bool letter = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                        letter ? QStringLiteral("a") : QString());
        const int before = shown;
        QApplication::sendEvent(text, &press);
        while (shown == before) QApplication::processEvents(QEventLoop::AllEvents, 5);
        letter = !letter;
    }
}
BENCHMARK(BM_ScreenTextKeystroke40x2UpToTheCodeOnShow)->Unit(benchmark::kMicrosecond);

}  // namespace
