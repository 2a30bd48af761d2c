// The baselines for whole-process start-up figures: the bare window of the main window's
// widgets, titled "Baseline", or with --minimal the minimal window, titled "Minimal".
#include <QApplication>
#include <cstring>

#include "BaselineWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool minimal = argc > 1 && std::strcmp(argv[1], "--minimal") == 0;
    const QString title = minimal ? QStringLiteral("Minimal") : QStringLiteral("Baseline");
    app.setApplicationDisplayName(title);
    auto window = minimal ? makeMinimalWindow() : makeBareWindow();
    window->setWindowTitle(title);
    window->show();
    return QApplication::exec();
}
