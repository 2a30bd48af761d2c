#include "HelperNames.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

namespace platform {

void NameScrollBars(QAbstractScrollArea* area, const QString& what) {
    area->verticalScrollBar()->setAccessibleName(what + QStringLiteral(", vertical scroll bar"));
    area->horizontalScrollBar()->setAccessibleName(what +
                                                   QStringLiteral(", horizontal scroll bar"));
}

void NameClearButton(QLineEdit* edit) {
    // The clear button is the line edit's only tool button, made by setClearButtonEnabled.
    for (QToolButton* button : edit->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->setAccessibleName(QStringLiteral("Clear ") + edit->accessibleName());
}

void NameExtensionButton(QToolBar* toolBar) {
    if (auto* button = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        button->setAccessibleName(QStringLiteral("More ") + toolBar->windowTitle() +
                                  QStringLiteral(" commands"));
}

}  // namespace platform
