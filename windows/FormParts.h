#pragma once
// Small pieces the windows build their controls with.
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLatin1String>
#include <QString>
#include <QWidget>

// widget with its object name and the name screen readers read.
template <typename T>
T* named(T* widget, const char* name, const QString& accessibleName) {
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

// A caption whose mnemonic moves the focus to buddy.
inline QLabel* buddyLabel(QWidget* parent, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

// Undo or Redo asked of a text box: a box whose text has no history of its own lets the
// window's items take them (its own would undo its text only, apart from the document).
inline bool IsHistoryShortcut(const QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
}
