#include "SlotAccessible.h"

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

namespace {

QAccessibleInterface* SlotAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("SlotButton") && object && object->isWidgetType())
        return new SlotAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

void InstallSlotAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(SlotAccessibleFactory);
        return true;
    }();
    (void)installed;
}
