#include "ScrollBarNames.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace platform {

void NameScrollBars(QAbstractScrollArea* area, const QString& what) {
    area->verticalScrollBar()->setAccessibleName(what + QStringLiteral(", vertical scroll bar"));
    area->horizontalScrollBar()->setAccessibleName(what +
                                                   QStringLiteral(", horizontal scroll bar"));
}

}  // namespace platform
