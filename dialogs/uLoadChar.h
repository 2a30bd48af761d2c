#pragma once
// The Load Character dialog: pick a glyph of the program's ROM (RomChoice) from its standard
// set or its extended set (A00: 32..127 and 160..255; the other ROMs 16..127 and 128..255).
// Created once; the set, the code and the picture persist, and follow a change of the ROM.
//
// Beside the arrows, a code can be typed (65, $41, 0x41: the field switches the set when the
// code is in the other one; OK is off while the text is no code of either set), Page Up and
// Page Down step by 16 (one column of the chart), wrapping as the arrows do. Escape is
// bound to no button: only Cancel and the close box dismiss the dialog.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "CharPattern.h"
#include "CharacterRom.h"
#include "UpDown.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RomChoice;

namespace platform {
class TImage;
}  // namespace platform

// The place that centres a window of outer size `dialog` over a window whose outer
// frame is `owner`; each half drops its remainder, the screen edges are not looked at.
constexpr int CentredOrigin(int ownerOrigin, int ownerSize, int dialogSize) {
    return ownerOrigin + ownerSize / 2 - dialogSize / 2;
}
inline QPoint CentredOver(const QRect& owner, const QSize& dialog) {
    return {CentredOrigin(owner.left(), owner.width(), dialog.width()),
            CentredOrigin(owner.top(), owner.height(), dialog.height())};
}

class TfrmLoadChar : public QDialog {
    Q_OBJECT
public:
    // rom: the ROM choice to follow (nullptr: the program's, RomChoice::Current()).
    explicit TfrmLoadChar(QWidget* parent = nullptr, RomChoice* rom = nullptr);

    // Results of exec(): OK gives 1, Cancel and the close box 2.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    QRadioButton* rbStandardSet = nullptr;
    QRadioButton* rbExtendedSet = nullptr;
    platform::TUpDown* updnChar = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* lblCharNum = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    platform::TImage* imgPreviewLCD = nullptr;
    QLineEdit* edtCharCode = nullptr;

    // The dialog's result, written by OK only; kept between uses.
    TCharPattern SelectedChar{};

    int CurrentCode() const;
    LoadCharSet CurrentSet() const;

public slots:
    void updnCharClick(platform::UDBtnType button);
    void rbStandardSetClick();
    void rbExtendedSetClick();
    void btnOKClick();
    void reject() override;  // the close box: result 2, like Cancel

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void DrawCharPreview();
    void setLabel();
    void describePicture();  // the picture's accessible description, for the code on show
    void showCode(LoadCharSet set, int code);
    void romChanged();
    void codeTyped(const QString& text);
    void stepBy(int offset);
    void clearTypedCode();
    QString typedCodeHelp() const;

    RomChoice* rom_;
};
