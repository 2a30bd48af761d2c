// Start-up to the first paint, in-process on the offscreen platform: the program (its
// windows built as at start, the main window shown) against the bare window of the same
// widgets and the minimal window, in interleaved rounds (each round runs all three, in an
// order that turns from round to round), so a slower stretch of the machine weighs on
// all three alike. Prints the medians and the program's ratios to them.
// Usage: celvora_bench_startup [ROUNDS]   (31 by default)
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "BaselineWindow.h"
#include "Program.h"
#include "uCelvora.h"

namespace {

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

// Microseconds that run takes: from nothing to the first paint of a window.
double microseconds(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1000.0;
}

void showAndWait(QWidget* window, QWidget* surface) {
    FirstPaint probe(surface);
    window->show();
    while (!probe.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program::InitApplication();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;

    struct Subject {
        const char* name;
        std::function<double()> run;
        std::vector<double> times;
    };
    std::array<Subject, 3> subjects{{
        {"minimal window (menu bar, label, status bar)",
         [] {
             std::unique_ptr<QMainWindow> window;
             return microseconds([&] {
                 window = makeMinimalWindow();
                 showAndWait(window.get(), window->centralWidget());
             });
         },
         {}},
        {"bare window of the same widgets",
         [] {
             std::unique_ptr<QMainWindow> window;
             return microseconds([&] {
                 window = makeBareWindow();
                 showAndWait(window.get(), window->centralWidget());
             });
         },
         {}},
        {"Celvora (the program's windows)",
         [] {
             std::unique_ptr<Program> program;
             return microseconds([&] {
                 program = std::make_unique<Program>();
                 showAndWait(program->frmPixmora(), program->frmPixmora()->centralWidget());
             });
         },
         {}},
    }};
    for (Subject& s : subjects) s.run();  // the first of each loads what all later ones share
    for (int round = 0; round < rounds; ++round)
        for (int i = 0; i < 3; ++i) {
            Subject& s = subjects[(round + i) % 3];
            s.times.push_back(s.run());
            QApplication::processEvents();  // what the windows' ends left queued
        }
    std::printf("Start-up to the first paint, offscreen, median of %d interleaved rounds:\n",
                rounds);
    for (const Subject& s : subjects)
        std::printf("  %-46s %8.2f ms\n", s.name, median(s.times) / 1000.0);
    const double program = median(subjects[2].times);
    std::printf("  Celvora / bare window:    %.2fx\n", program / median(subjects[1].times));
    std::printf("  Celvora / minimal window: %.2fx\n", program / median(subjects[0].times));
    return 0;
}
