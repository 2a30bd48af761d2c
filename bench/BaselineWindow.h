#pragma once
// A bare Qt main window with as many widgets of the same kinds as the editor's: the
// start-up baseline the editor is compared with.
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
#include <utility>

#include "Shape.h"

inline std::unique_ptr<QMainWindow> makeBaselineWindow() {
    auto window = std::make_unique<QMainWindow>();
    auto* central = new QWidget(window.get());
    window->setCentralWidget(central);
    for (auto [title, items] : {std::pair{"&File", 6}, {"&Edit", 13}, {"&Help", 7}}) {
        QMenu* menu = window->menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < items; ++i) menu->addAction(QStringLiteral("Item"));
    }
    auto* toolbar = new QToolBar(central);
    for (int i = 0; i < 11; ++i) toolbar->addWidget(new QToolButton(toolbar));
    for (int i = 0; i < 55; ++i) new platform::TShape(central);
    new QWidget(central);  // the grid's focus and cursor layer
    for (int i = 0; i < 18; ++i) new QLabel(QStringLiteral("$00"), central);
    auto* box1 = new QGroupBox(QStringLiteral(" Font "), central);
    new QRadioButton(QStringLiteral("5 x 7"), box1);
    new QRadioButton(QStringLiteral("5 x 10"), box1);
    auto* box2 = new QGroupBox(QStringLiteral(" Preview "), central);
    new QLabel(box2);
    new QLineEdit(central);
    auto* status = new QStatusBar(central);
    status->addWidget(new QLabel(status));
    status->addWidget(new QLabel(status));
    window->setFixedSize(441, 440);
    return window;
}
