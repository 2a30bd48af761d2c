#pragma once
// What screen readers are told of a slot: a button named "Slot N" whose checked state is
// the selection, pressed to select it. (Qt would call a checkable tool button a check box.)
#include <QAccessibleWidget>

class SlotAccessible : public QAccessibleWidget {
public:
    explicit SlotAccessible(QWidget* button);
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;
};

// Makes SlotAccessible the interface of every SlotButton; once per program.
void InstallSlotAccessibility();
