#include "uLoadChar.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

#include "CodeText.h"
#include "DisplayDescription.h"
#include "Image.h"
#include "LcdColours.h"
#include "PreviewPicture.h"
#include "RomChoice.h"

namespace {

constexpr int kPreviewRows = 10;  // row 10 is blank in every ROM glyph
constexpr int kPageStep = 16;     // one column of the 16 x 16 chart

QImage designPicture() {
    QImage picture(QStringLiteral(":/images/loadchar_lcd.png"));
    if (picture.isNull()) {  // keep the dialog usable without its artwork
        picture = QImage(45, 69, QImage::Format_RGB32);
        picture.fill(core::LcdRgb(clLcdPixelOff));
    }
    return picture;
}

}  // namespace

TfrmLoadChar::TfrmLoadChar(QWidget* parent, RomChoice* rom)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      rom_(rom ? rom : &RomChoice::Current()) {
    setObjectName(QStringLiteral("frmLoadChar"));
    setWindowTitle(QStringLiteral("Load Character"));
    setFixedSize(250, 138);
    move(697, 428);

    rbStandardSet = new QRadioButton(QStringLiteral("Standard Set"), this);
    rbStandardSet->setObjectName(QStringLiteral("rbStandardSet"));
    rbStandardSet->setGeometry(8, 8, 97, 17);
    rbStandardSet->setChecked(true);

    rbExtendedSet = new QRadioButton(QStringLiteral("Extended Set"), this);
    rbExtendedSet->setObjectName(QStringLiteral("rbExtendedSet"));
    rbExtendedSet->setGeometry(8, 26, 97, 17);

    updnChar = new platform::TUpDown(this);
    updnChar->setObjectName(QStringLiteral("updnChar"));
    updnChar->setAccessibleName(QStringLiteral("Char #"));
    updnChar->SetArrowNames(QStringLiteral("Next character"), QStringLiteral("Previous character"));
    updnChar->SetValueMeaning([this](int code) {
        return QString::fromStdString(core::CodeMeaning(rom_->Rom(), FontMode::Font5x7, code));
    });
    updnChar->setGeometry(8, 56, 16, 24);
    const RomRange standard = RomLoadCharSet(rom_->Rom(), LoadCharSet::Standard);
    updnChar->SetMin(standard.first);
    updnChar->SetMax(standard.last);
    updnChar->SetPosition(32);  // blank in every ROM, as the picture is at first
    updnChar->SetWrap(true);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 96, 233, 10);
    Bevel1->setFrameRect(QRect(0, 0, 233, 2));  // the line along the top edge only

    lblCharNum = new QLabel(QStringLiteral("Char #"), this);
    lblCharNum->setObjectName(QStringLiteral("lblCharNum"));
    lblCharNum->setGeometry(32, 62, 32, 13);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(88, 106, 75, 25);
    btnOK->setDefault(true);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(168, 106, 75, 25);

    imgPreviewLCD = new platform::TImage(this);
    imgPreviewLCD->setObjectName(QStringLiteral("imgPreviewLCD"));
    imgPreviewLCD->setAccessibleName(QStringLiteral("Character preview"));
    imgPreviewLCD->move(183, 12);
    imgPreviewLCD->SetPicture(designPicture());

    // In the free room between the label and the picture.
    edtCharCode = new QLineEdit(this);
    edtCharCode->setObjectName(QStringLiteral("edtCharCode"));
    edtCharCode->setAccessibleName(QStringLiteral("Type a code"));
    edtCharCode->setPlaceholderText(QStringLiteral("$41"));
    edtCharCode->setMaxLength(6);
    edtCharCode->setGeometry(100, 58, 76, 21);
    edtCharCode->setToolTip(typedCodeHelp());
    edtCharCode->setAccessibleDescription(typedCodeHelp());

    setTabOrder(rbStandardSet, rbExtendedSet);
    setTabOrder(rbExtendedSet, updnChar);
    setTabOrder(updnChar, edtCharCode);
    setTabOrder(edtCharCode, btnOK);
    setTabOrder(btnOK, btnCancel);

    connect(rbStandardSet, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbStandardSetClick();
    });
    connect(rbExtendedSet, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbExtendedSetClick();
    });
    connect(updnChar, &platform::TUpDown::Click, this, &TfrmLoadChar::updnCharClick);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        btnOKClick();
        done(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(rom_, &RomChoice::RomChanged, this, &TfrmLoadChar::romChanged);
    connect(edtCharCode, &QLineEdit::textEdited, this, &TfrmLoadChar::codeTyped);

    FormCreate();
}

int TfrmLoadChar::CurrentCode() const {
    return updnChar->Position();
}

LoadCharSet TfrmLoadChar::CurrentSet() const {
    return rbExtendedSet->isChecked() ? LoadCharSet::Extended : LoadCharSet::Standard;
}

void TfrmLoadChar::FormCreate() {
    setLabel();
    imgPreviewLCD->Paint(core::PaintLoadCharBackground);
    describePicture();
}

// The picture starts blank, as code 32 is; from then on it shows the code's glyph.
void TfrmLoadChar::describePicture() {
    imgPreviewLCD->setAccessibleDescription(QString::fromStdString(
        core::CodeDescription(rom_->Rom(), FontMode::Font5x7, CurrentCode())));
}

void TfrmLoadChar::setLabel() {
    lblCharNum->setText(QStringLiteral("Char #: ") + QString::number(CurrentCode()));
    lblCharNum->adjustSize();  // the label grows with its text, from its left edge
}

void TfrmLoadChar::DrawCharPreview() {
    const TCharPattern glyph = RomGlyph(rom_->Rom(), CurrentCode());
    imgPreviewLCD->Paint([&](QImage& picture) { return core::PaintLoadCharGlyph(picture, glyph); });
    describePicture();
}

void TfrmLoadChar::updnCharClick(platform::UDBtnType) {
    clearTypedCode();
    setLabel();
    DrawCharPreview();
}

// The code is worked out before the range is set, because changing the range clamps the
// position.
void TfrmLoadChar::showCode(LoadCharSet set, int code) {
    const RomRange range = RomLoadCharSet(rom_->Rom(), set);
    updnChar->SetMin(range.first);
    updnChar->SetMax(range.last);
    updnChar->SetPosition(code);
    setLabel();
    DrawCharPreview();
}

// Switching sets keeps the code's place: c of the standard set is c + 128 of the extended.
void TfrmLoadChar::rbExtendedSetClick() {
    clearTypedCode();
    showCode(LoadCharSet::Extended,
             RomCodeInSet(rom_->Rom(), LoadCharSet::Extended, CurrentCode()));
}

void TfrmLoadChar::rbStandardSetClick() {
    clearTypedCode();
    showCode(LoadCharSet::Standard,
             RomCodeInSet(rom_->Rom(), LoadCharSet::Standard, CurrentCode()));
}

// The set stays; a code the new ROM's set does not hold moves to the nearer end of it.
void TfrmLoadChar::romChanged() {
    clearTypedCode();
    edtCharCode->setToolTip(typedCodeHelp());
    edtCharCode->setAccessibleDescription(typedCodeHelp());
    const RomRange range = RomLoadCharSet(rom_->Rom(), CurrentSet());
    showCode(CurrentSet(), std::clamp(CurrentCode(), range.first, range.last));
    updnChar->RefreshValueText();  // the code may be the same, its glyph another
}

void TfrmLoadChar::btnOKClick() {
    SelectedChar.fill(0);
    const TCharPattern glyph = RomGlyph(rom_->Rom(), CurrentCode());
    for (int row = 0; row < kPreviewRows; ++row) SelectedChar[row] = glyph[row];
}

void TfrmLoadChar::reject() {
    done(mrCancel);
}

QString TfrmLoadChar::typedCodeHelp() const {
    const RomRange standard = RomLoadCharSet(rom_->Rom(), LoadCharSet::Standard);
    const RomRange extended = RomLoadCharSet(rom_->Rom(), LoadCharSet::Extended);
    return QStringLiteral("Type a code from %1 to %2 or %3 to %4: 65, $41 or 0x41")
        .arg(standard.first)
        .arg(standard.last)
        .arg(extended.first)
        .arg(extended.last);
}

// What the arrows and the sets show replaces what was typed.
void TfrmLoadChar::clearTypedCode() {
    edtCharCode->clear();
    btnOK->setEnabled(true);
}

// A code of either set is shown as it is typed, switching the set where it must; anything
// else leaves the code on show and turns OK off, so Enter cannot load another glyph than the
// one typed.
void TfrmLoadChar::codeTyped(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) return btnOK->setEnabled(true);
    const auto code = core::ParseCodeNumber(typed.toStdString());
    std::optional<LoadCharSet> set;
    for (const LoadCharSet candidate : {LoadCharSet::Standard, LoadCharSet::Extended})
        if (code && RomLoadCharSet(rom_->Rom(), candidate).Contains(*code)) set = candidate;
    btnOK->setEnabled(set.has_value());
    if (!set) return;
    {
        const QSignalBlocker standard(rbStandardSet);
        const QSignalBlocker extended(rbExtendedSet);
        (*set == LoadCharSet::Extended ? rbExtendedSet : rbStandardSet)->setChecked(true);
    }
    showCode(*set, *code);
}

// Page Up and Page Down move a column of the chart within the set, wrapping at its ends as
// the arrows do; every set holds whole columns, so the low digit stays.
void TfrmLoadChar::stepBy(int offset) {
    const RomRange range = RomLoadCharSet(rom_->Rom(), CurrentSet());
    const int count = range.last - range.first + 1;
    const int place = ((CurrentCode() - range.first + offset) % count + count) % count;
    updnChar->ChangeTo(range.first + place);
}

void TfrmLoadChar::keyPressEvent(QKeyEvent* event) {
    // Escape is bound to no button here; only Cancel and the close box dismiss.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        stepBy(event->key() == Qt::Key_PageUp ? kPageStep : -kPageStep);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
