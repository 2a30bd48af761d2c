#pragma once
// Which ROM?: names the character ROM of a display from what the probe sketch shows on it.
// Save Sketch... writes the sketch (what `celvora export --format arduino --probe` prints);
// then the dialog asks what shows after a place number, with a button for each candidate's
// glyph and "None of these", at most twice, as `celvora rom --identify` does, and offers
// the ROM it names for the program's ROM choice.
#include <QDialog>
#include <QList>

#include "RomProbe.h"

class QLabel;
class QPushButton;
class QToolButton;
class QHBoxLayout;
class RomChoice;

class WhichRomDialog : public QDialog {
    Q_OBJECT
public:
    // rom: the choice Use sets (nullptr: the program's, RomChoice::Current()).
    explicit WhichRomDialog(QWidget* parent = nullptr, RomChoice* rom = nullptr);

    QPushButton* btnSaveSketch = nullptr;
    QLabel* lblQuestion = nullptr;
    QList<QToolButton*> pictureButtons;  // the current question's, in order
    QPushButton* btnNone = nullptr;
    QLabel* lblResult = nullptr;
    QPushButton* btnUse = nullptr;    // shown once a ROM is named
    QPushButton* btnAgain = nullptr;  // starts the questions afresh
    QPushButton* btnClose = nullptr;

private:
    void showQuestion();
    void answer(int picture);
    void restart();
    void saveSketch();

    RomChoice* rom_;
    RomIdentification identification_;
    QHBoxLayout* pictureRow_ = nullptr;
};
