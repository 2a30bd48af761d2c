#include "UpDown.h"

#include <QKeyEvent>
#include <QToolButton>

namespace platform {

TUpDown::TUpDown(QWidget* parent)
    : QAbstractSlider(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setOrientation(Qt::Vertical);
    setFocusPolicy(Qt::StrongFocus);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setAutoRaise(false);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName(tr("Up"));
    down_->setAccessibleName(tr("Down"));
    connect(up_, &QToolButton::clicked, this, [this] { Step(UDBtnType::btNext); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(UDBtnType::btPrev); });
    connect(this, &QAbstractSlider::valueChanged, this, &TUpDown::updateAccessibleText);
    resize(16, 24);
    updateAccessibleText();
}

void TUpDown::SetPosition(int position) {
    setValue(position);
}
void TUpDown::SetMin(int minimum) {
    setMinimum(minimum);
}
void TUpDown::SetMax(int maximum) {
    setMaximum(maximum);
}

void TUpDown::Step(UDBtnType button) {
    int next = value() + (button == UDBtnType::btNext ? 1 : -1);
    if (next > maximum()) next = wrap_ ? minimum() : maximum();
    if (next < minimum()) next = wrap_ ? maximum() : minimum();
    setValue(next);
    emit Click(button);
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        Step(UDBtnType::btNext);
        event->accept();
    } else if (event->key() == Qt::Key_Down) {
        Step(UDBtnType::btPrev);
        event->accept();
    } else {
        QWidget::keyPressEvent(event);  // not the slider's own keys: they would step twice
    }
}

void TUpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void TUpDown::updateAccessibleText() {
    setAccessibleDescription(QString::number(value()));
}

}  // namespace platform
