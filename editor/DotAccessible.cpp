#include "DotAccessible.h"

#include "AccessibleClasses.h"
#include "CharDocument.h"
#include "DotGrid.h"
#include "Shape.h"

DotAccessible::DotAccessible(QWidget* cell) : QAccessibleWidget(cell, QAccessible::CheckBox) {}

DotGrid* DotAccessible::grid() const {
    return DotGrid::Of(widget());
}

int DotAccessible::tag() const {
    return static_cast<platform::TShape*>(widget())->Tag();
}

QAccessible::State DotAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.focusable = true;
    const DotGrid* g = grid();
    if (!g || !g->Document()) return s;
    s.checked = g->Document()->IsLit(tag() / 5, tag() % 5);
    s.focused = g->hasFocus() && g->CursorTag() == tag();
    return s;
}

QStringList DotAccessible::actionNames() const {
    return {toggleAction()};
}

void DotAccessible::doAction(const QString& actionName) {
    if (actionName != toggleAction() && actionName != pressAction()) return;
    if (DotGrid* g = grid()) g->RequestToggle(tag());
}

QStringList DotAccessible::keyBindingsForAction(const QString&) const {
    return {};
}

GridAccessible::GridAccessible(QWidget* grid) : QAccessibleWidget(grid, QAccessible::Grouping) {}

QAccessibleInterface* GridAccessible::focusChild() const {
    const auto* grid = static_cast<DotGrid*>(widget());
    if (!grid->hasFocus()) return nullptr;
    return QAccessible::queryAccessibleInterface(grid->Cell(grid->CursorTag()));
}

void InstallDotAccessibility() {
    platform::RegisterAccessibleClass(
        "platform::TShape",
        [](QWidget* widget) -> QAccessibleInterface* { return new DotAccessible(widget); });
    platform::RegisterAccessibleClass("DotGrid", [](QWidget* widget) -> QAccessibleInterface* {
        return new GridAccessible(widget);
    });
}
