#pragma once
// Qt leaves a scroll area's scroll bars nameless, yet screen readers offer them as
// controls (they can be stepped): they are named after what they scroll.
#include <QString>

class QAbstractScrollArea;

namespace platform {

// "Page, vertical scroll bar" and "Page, horizontal scroll bar" for what = "Page".
void NameScrollBars(QAbstractScrollArea* area, const QString& what);

}  // namespace platform
