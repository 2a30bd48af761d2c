#include "UpDownAccessible.h"

#include "AccessibleClasses.h"
#include "UpDown.h"

namespace platform {

UpDownAccessible::UpDownAccessible(TUpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

TUpDown* UpDownAccessible::upDown() const {
    return static_cast<TUpDown*>(widget());
}

void* UpDownAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString UpDownAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return upDown()->ValueText();
    return QAccessibleWidget::text(t);
}

QStringList UpDownAccessible::actionNames() const {
    return {increaseAction(), decreaseAction()};
}

void UpDownAccessible::doAction(const QString& actionName) {
    if (actionName == increaseAction()) upDown()->Step(UDBtnType::btNext);
    if (actionName == decreaseAction()) upDown()->Step(UDBtnType::btPrev);
}

QVariant UpDownAccessible::currentValue() const {
    return upDown()->Position();
}
void UpDownAccessible::setCurrentValue(const QVariant& value) {
    upDown()->ChangeTo(value.toInt());
}
QVariant UpDownAccessible::maximumValue() const {
    return upDown()->maximum();
}
QVariant UpDownAccessible::minimumValue() const {
    return upDown()->minimum();
}
QVariant UpDownAccessible::minimumStepSize() const {
    return 1;
}

void UpDownAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString UpDownAccessible::text(int startOffset, int endOffset) const {
    return upDown()->ValueText().mid(startOffset, endOffset - startOffset);
}

int UpDownAccessible::characterCount() const {
    return static_cast<int>(upDown()->ValueText().size());
}

QString UpDownAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void InstallUpDownAccessibility() {
    RegisterAccessibleClass("platform::TUpDown", [](QWidget* widget) -> QAccessibleInterface* {
        return new UpDownAccessible(static_cast<TUpDown*>(widget));
    });
}

}  // namespace platform
