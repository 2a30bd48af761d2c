#include "FocusFrame.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace platform {

void PaintFocusFrame(QWidget* painted, const QWidget* focused, const QRect& rect) {
    QStyleOptionFocusRect option;
    option.initFrom(focused);
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    option.rect = rect;
    option.backgroundColor = painted->palette().color(QPalette::Button);
    QPainter painter(painted);
    painted->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, painted);
}

}  // namespace platform
