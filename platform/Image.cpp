#include "Image.h"

#include <QPaintEvent>
#include <QPainter>

#include "AccessibleClasses.h"

namespace platform {

TImage::TImage(QWidget* parent) : QWidget(parent) {
    RegisterPictureClass("platform::TImage");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::SetPicture(const QImage& picture) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    resize(picture_.size());
    update();
}

void TImage::Paint(const std::function<QRect(QImage& picture)>& painter) {
    const QRect changed = painter(picture_) & picture_.rect();
    if (!changed.isEmpty()) update(changed);
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), picture_, event->rect());
}

}  // namespace platform
