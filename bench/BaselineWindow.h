#pragma once
// The two windows the editor's start-up is compared with, in plain Qt without any of the
// program's own code: a bare window with as many widgets of the same kinds as the main
// window (menus and their items, a tool bar of buttons, 55 grid cells, the labels, two
// group boxes with two radio buttons, the preview, the source line, a status bar with two
// panels), and a minimal window (a menu bar, a label, a status bar).
#include <QFrame>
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

inline std::unique_ptr<QMainWindow> makeBareWindow() {
    auto window = std::make_unique<QMainWindow>();
    auto* central = new QWidget(window.get());
    window->setCentralWidget(central);
    for (auto [title, items] : {std::pair{"&File", 6}, {"&Edit", 13}, {"&Help", 7}}) {
        QMenu* menu = window->menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < items; ++i) menu->addAction(QStringLiteral("Item"));
    }
    auto* toolbar = new QToolBar(central);
    for (int i = 0; i < 11; ++i) toolbar->addWidget(new QToolButton(toolbar));
    for (int i = 0; i < 55; ++i) {
        auto* cell = new QFrame(central);
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        cell->setAutoFillBackground(true);
        cell->setGeometry(128 - 26 * (i % 5), 56 + 26 * (i / 5), 25, 25);
    }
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

inline std::unique_ptr<QMainWindow> makeMinimalWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window->setCentralWidget(new QLabel(QStringLiteral("Celvora"), window.get()));
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    window->setFixedSize(441, 440);
    return window;
}
