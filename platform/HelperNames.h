#pragma once
// Qt leaves the helper controls it adds to some widgets nameless, yet screen readers
// offer them as controls: scroll bars (they can be stepped), a line edit's clear button,
// a tool bar's button for the commands that do not fit. Each is named after what it does.
#include <QString>

class QAbstractScrollArea;
class QLineEdit;
class QToolBar;

namespace platform {

// "Page, vertical scroll bar" and "Page, horizontal scroll bar" for what = "Page".
void NameScrollBars(QAbstractScrollArea* area, const QString& what);

// "Clear Find code" for a field named "Find code"; call after setClearButtonEnabled(true).
void NameClearButton(QLineEdit* edit);

// "More Navigation commands" for a tool bar titled "Navigation".
void NameExtensionButton(QToolBar* toolBar);

}  // namespace platform
