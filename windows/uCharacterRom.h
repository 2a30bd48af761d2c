#pragma once
// The Character ROM window: every code of the program's ROM (RomChoice) in a 16 x 16 chart,
// to pick a glyph by sight, by keyboard or by its code. Modeless; closing it only hides it.
//
// The grid: arrows move, Enter or Return (or a double-click) picks the current cell;
// printable keys typed on it go to the find field. Hovering a cell or selecting one shows
// its code in decimal and hexadecimal and its glyph's name below the grid. The find field
// takes a code as decimal, "$41" or "0x41", or one character ("ä", "Ж": the code whose
// glyph shows it in the ROM), and selects it while it is typed; Enter there picks it. The "ROM
// code" box switches the program's ROM. Escape closes the window.
#include <QWidget>
#include <optional>

#include "CharacterRom.h"
#include "CharacterSet.h"

class Document;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RomChartModel;
class RomChartView;
class RomChoice;

class TfrmCharacterRom : public QWidget {
    Q_OBJECT
public:
    // rom: the ROM choice to show and switch (nullptr: the program's, RomChoice::Current()).
    explicit TfrmCharacterRom(QWidget* parent = nullptr, RomChoice* rom = nullptr);

    QComboBox* cboRomCode = nullptr;
    QPushButton* btnWhichRom = nullptr;  // asks what the display shows, to name its ROM
    QLineEdit* edtFind = nullptr;
    RomChartView* grdRom = nullptr;
    QLabel* lblCode = nullptr;

    // What CGRAM codes 0 to 15 show: the characters the document defines (Document::Cgram(),
    // through the controller's CGRAM addressing, in its mode), followed as they change; a
    // mark for user-defined while it defines none, or with nullptr.
    void ShowCgramOf(const Document* document);

    int SelectedCode() const;   // -1 while no cell is current
    void SelectCode(int code);  // 0 to 255; the grid scrolls to it

    // "65 ($41): A": what the line below the grid says of a code.
    QString CodeInfo(int code) const;

signals:
    // A code chosen for use: any code except those the ROM leaves without a glyph (A00's
    // 16 to 31). CGRAM codes 0 to 15 are picked too; the receiver decides what they mean.
    void CodePicked(int code);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void romChanged(RomCode rom);
    void findEdited(const QString& text);
    void findEntered();
    void pick(int code);
    void showSelected();
    QSize firstSize() const;

    RomChoice* rom_;
    RomChartModel* model_;
};
