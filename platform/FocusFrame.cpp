#include "FocusFrame.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace platform {

// Plain lines, without antialiasing: a style's own focus look may fill the whole control
// with an antialiased gradient, which costs a repaint of the control as much again.
void PaintFocusFrame(QWidget* painted, const QWidget* focused, const QRect& rect) {
    QPainter painter(painted);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(focused->palette().color(QPalette::Highlight));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace platform
