#pragma once
// What assistive technology reads of the grid: every cell is a check box named by its row
// and column ("Dot, row 1, column 3"), checked while its dot is lit, whose action toggles
// the dot; the grid hands its focus on to the dot under its cursor.
#include <QAccessibleWidget>

class DotGrid;

class DotAccessible : public QAccessibleWidget {
public:
    explicit DotAccessible(QWidget* cell);
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    DotGrid* grid() const;  // looked up each time: a cell may be asked for before its grid exists
    int tag() const;
};

class GridAccessible : public QAccessibleWidget {
public:
    explicit GridAccessible(QWidget* grid);
    QAccessibleInterface* focusChild() const override;
};

// Makes Qt build these for the cells and the grid; once per run, before the first is shown.
void InstallDotAccessibility();
