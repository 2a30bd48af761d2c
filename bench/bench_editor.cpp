// Start-up and the main editing paths, measured in-process on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "BaselineWindow.h"
#include "DisplayView.h"
#include "Paints.h"
#include "Program.h"
#include "Shape.h"
#include "uCelvora.h"
#include "uCharacterSet.h"

namespace {

// Spins the event loop until `widget` has painted once.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

void waitForPaint(QWidget* window, QWidget* surface) {
    FirstPaint probe(surface);
    window->show();
    while (!probe.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_StartupBaselineBareWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto window = makeBaselineWindow();
        waitForPaint(window.get(), window->centralWidget());
    }
}
BENCHMARK(BM_StartupBaselineBareWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartupToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        Program program;
        TfrmPixmora* window = program.frmPixmora();
        waitForPaint(window, window->centralWidget());
        state.PauseTiming();
        window->hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A cell click (press and release: one step of the history) up to the refreshed cell,
// label, source line, preview dot and modified mark.
void BM_CellClick(benchmark::State& state) {
    Program program;
    TfrmPixmora* window = program.frmPixmora();
    waitForPaint(window, window->centralWidget());
    platform::TShape* cell = window->Shapes[4];
    for (auto _ : state) {
        window->Shape1MouseDown(cell, Qt::LeftButton);
        window->grdDotsStrokeEnded();
    }
}
BENCHMARK(BM_CellClick)->Unit(benchmark::kMicrosecond);

// A whole-pattern command up to the end of its refresh.
void BM_InvertCommand(benchmark::State& state) {
    Program program;
    TfrmPixmora* window = program.frmPixmora();
    waitForPaint(window, window->centralWidget());
    for (auto _ : state) window->mnuEditInvertClick();
}
BENCHMARK(BM_InvertCommand)->Unit(benchmark::kMicrosecond);

// Undo of an Invert through the Undo item, up to the end of its refresh; the Invert that
// is undone each time is not measured.
void BM_UndoInvert(benchmark::State& state) {
    Program program;
    TfrmPixmora* window = program.frmPixmora();
    waitForPaint(window, window->centralWidget());
    for (auto _ : state) {
        state.PauseTiming();
        window->mnuEditInvertClick();
        state.ResumeTiming();
        window->mnuEditUndo->trigger();
    }
}
BENCHMARK(BM_UndoInvert)->Unit(benchmark::kMicrosecond);

// The main window on show with the Character Set window open beside it, its display
// 40 x 2 and a line of text on it.
struct WithSetWindow {
    Program program;
    TfrmPixmora* window = program.frmPixmora();
    TfrmCharacterSet* set = nullptr;
    WithSetWindow() {
        waitForPaint(window, window->centralWidget());
        window->mnuEditCharSetClick();
        set = window->CharacterSetWindow();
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
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<Program>();
        TfrmPixmora* window = program->frmPixmora();
        waitForPaint(window, window->centralWidget());
        state.ResumeTiming();
        window->mnuEditCharSetClick();
        Paints paints(window->CharacterSetWindow()->imgDisplay);
        waitForPaints(paints, 1);
        state.PauseTiming();
        program.reset();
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
        QApplication::sendEvent(text, &press);
        const int painted = paints.count;
        waitForPaints(paints, painted + 1);
        letter = !letter;
    }
}
BENCHMARK(BM_DisplayTextKeystroke40x2)->Unit(benchmark::kMicrosecond);

// A dot click with the set window open: the slot's picture and the display follow, up to
// the repainted display.
void BM_CellClickWithSetWindowOpen(benchmark::State& state) {
    WithSetWindow w;
    platform::TShape* cell = w.window->Shapes[4];
    Paints paints(w.set->imgDisplay);
    for (auto _ : state) {
        w.window->Shape1MouseDown(cell, Qt::LeftButton);
        w.window->grdDotsStrokeEnded();
        const int painted = paints.count;
        waitForPaints(paints, painted + 1);
    }
}
BENCHMARK(BM_CellClickWithSetWindowOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program::InitApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
