#include "SlotAccessible.h"

#include "AccessibleClasses.h"
#include "SlotButton.h"

SlotAccessible::SlotAccessible(QWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}

QAccessible::State SlotAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    const auto* button = static_cast<const SlotButton*>(widget());
    s.checkable = true;
    s.checked = button->isChecked();
    return s;
}

QStringList SlotAccessible::actionNames() const {
    return {pressAction()};
}

void SlotAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) static_cast<SlotButton*>(widget())->click();
}

QStringList SlotAccessible::keyBindingsForAction(const QString&) const {
    return {};
}

void InstallSlotAccessibility() {
    platform::RegisterAccessibleClass("SlotButton", [](QWidget* widget) -> QAccessibleInterface* {
        return new SlotAccessible(widget);
    });
}
