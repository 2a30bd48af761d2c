// Start-up and the main editing paths, measured in-process on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "Program.h"
#include "Shape.h"
#include "uCelvora.h"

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
