#include "UpDown.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QToolButton>
#include <utility>

#include "FocusFrame.h"

namespace platform {
namespace {

// An arrow that draws its share of the focus frame around the whole up-down while the
// up-down has the focus: the arrows cover all of it, so it cannot draw the frame itself.
class UpDownArrow : public QToolButton {
public:
    explicit UpDownArrow(TUpDown* owner) : QToolButton(owner), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (owner_->hasFocus())
            PaintFocusFrame(this, owner_, owner_->rect().adjusted(1, 1, -1, -1).translated(-pos()));
    }

private:
    TUpDown* owner_;
};

}  // namespace

TUpDown::TUpDown(QWidget* parent)
    : QAbstractSlider(parent), up_(new UpDownArrow(this)), down_(new UpDownArrow(this)) {
    InstallUpDownAccessibility();
    setOrientation(Qt::Vertical);
    setFocusPolicy(Qt::StrongFocus);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setAutoRaise(false);
    }
    up_->setObjectName(QStringLiteral("UpArrow"));
    down_->setObjectName(QStringLiteral("DownArrow"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    SetArrowNames(tr("Up"), tr("Down"));
    connect(up_, &QToolButton::clicked, this, [this] { Step(UDBtnType::btNext); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(UDBtnType::btPrev); });
    connect(this, &QAbstractSlider::valueChanged, this, &TUpDown::announceValue);
    resize(16, 24);
    announcedText_ = ValueText();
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

void TUpDown::ChangeTo(int position) {
    const int before = value();
    setValue(position);
    if (value() != before) emit Click(value() > before ? UDBtnType::btNext : UDBtnType::btPrev);
}

void TUpDown::SetValueMeaning(std::function<QString(int)> meaning) {
    meaning_ = std::move(meaning);
    RefreshValueText();
}

void TUpDown::RefreshValueText() {
    announceValue();
}

QString TUpDown::ValueText() const {
    const QString number = QString::number(value());
    const QString meaning = meaning_ ? meaning_(value()) : QString();
    return meaning.isEmpty() ? number : number + QStringLiteral(", ") + meaning;
}

void TUpDown::SetArrowNames(const QString& next, const QString& previous) {
    up_->setAccessibleName(next);
    down_->setAccessibleName(previous);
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

void TUpDown::focusInEvent(QFocusEvent* event) {
    QAbstractSlider::focusInEvent(event);
    up_->update();
    down_->update();
}

void TUpDown::focusOutEvent(QFocusEvent* event) {
    QAbstractSlider::focusOutEvent(event);
    up_->update();
    down_->update();
}

// A screen reader reads the new value and its text.
void TUpDown::announceValue() {
    const QString text = ValueText();
    const QString before = std::exchange(announcedText_, text);
    if (!QAccessible::isActive() || text == before) return;
    QAccessibleValueChangeEvent valueEvent(this, value());
    QAccessible::updateAccessibility(&valueEvent);
    QAccessibleTextUpdateEvent textEvent(this, 0, before, text);
    QAccessible::updateAccessibility(&textEvent);
}

}  // namespace platform
