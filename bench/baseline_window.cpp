// The baseline program for whole-process start-up figures: a bare window of our size.
#include <QApplication>

#include "BaselineWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Baseline"));
    auto window = makeBaselineWindow();
    window->setWindowTitle(QStringLiteral("Baseline"));
    window->show();
    return QApplication::exec();
}
