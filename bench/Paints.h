#pragma once
// Counts the paints of a widget, so a benchmark can wait for the picture a change brings.
#include <QApplication>
#include <QEvent>
#include <QWidget>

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

inline void waitForPaints(const Paints& paints, int count) {
    while (paints.count < count) QApplication::processEvents(QEventLoop::AllEvents, 5);
}
