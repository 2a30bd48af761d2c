#include "Image.h"

#include <QPaintEvent>
#include <QPainter>

namespace platform {

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::SetPicture(const QImage& picture) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    resize(picture_.size());
    update();
}

void TImage::FillRect(int left, int top, int right, int bottom, const QColor& colour) {
    const QRect area = QRect(left, top, right - left, bottom - top) & picture_.rect();
    if (area.isEmpty()) return;
    const QRgb value = colour.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) line[x] = value;
    }
    update(area);
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), picture_, event->rect());
}

}  // namespace platform
