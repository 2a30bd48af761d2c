#include "Shape.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

TShape::TShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TShape::SetColors(const QColor& pen, const QColor& brush) {
    if (pen == pen_ && brush == brush_) return;
    pen_ = pen;
    brush_ = brush;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), pen_);
    p.fillRect(rect().adjusted(1, 1, -1, -1), brush_);
}

void TShape::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(this, event->button());
    event->accept();
}

// Qt reports the second press of a double click as a double-click event only.
void TShape::mouseDoubleClickEvent(QMouseEvent* event) {
    emit MouseDown(this, event->button());
    event->accept();
}

}  // namespace platform
