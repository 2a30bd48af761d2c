// Fit to Eight in the big-font editor, on the offscreen platform: from the click on the
// button up to the repainted grid, for a 2 x 2 font of 12 freely drawn glyphs (under 200 ms),
// the fit undone between rounds so every click fits the drawing afresh; and the same font in
// a screens project, where the fit is a step of the project and every screen is planned again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include "BigDotGrid.h"
#include "BigFontDocument.h"
#include "BigFontEditor.h"
#include "BigFontFixtures.h"
#include "Paints.h"
#include "ScreensDocument.h"

namespace {

void BM_FitToEightInTheEditor(benchmark::State& state) {
    BigFontDocument document;
    document.SetFont(
        fixtures::Roughened(fixtures::ScaledRomFont("bench", {2, 2}, "0123456789:C", RomCode::A00),
                            30),
        RomCode::A00, 8);
    BigFontEditor editor(&document);
    Paints grid(editor.Grid());
    editor.show();
    waitForPaints(grid, 1);
    auto* fit = editor.findChild<QPushButton*>("btnFitToEight");
    for (auto _ : state) {
        const int before = grid.count;
        fit->click();
        waitForPaints(grid, before + 1);
        state.PauseTiming();
        document.History()->undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FitToEightInTheEditor)->Unit(benchmark::kMillisecond);

void BM_FitToEightInAProject(benchmark::State& state) {
    ScreensDocument project;
    core::ScreenProject content = ScreensDocument::NewProject();
    content.bigFonts.push_back(fixtures::Roughened(
        fixtures::ScaledRomFont("bench", {2, 2}, "0123456789:C", RomCode::A00), 30));
    content.screens[0].lines = {"{big:bench:12:C}"};
    project.Load(content, QString());
    BigFontEditor editor(project.BigFont());
    Paints grid(editor.Grid());
    editor.show();
    waitForPaints(grid, 1);
    auto* fit = editor.findChild<QPushButton*>("btnFitToEight");
    for (auto _ : state) {
        const int before = grid.count;
        fit->click();
        waitForPaints(grid, before + 1);
        state.PauseTiming();
        project.History()->undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FitToEightInAProject)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");  // no 5 ms wait gathering updates
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
