// The pixel grid, the row values, the source line and the two font modes.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "Document.h"
#include "DotColours.h"
#include "DotGrid.h"
#include "Shape.h"
#include "SourceText.h"
#include "uCelvora.h"

// Unlit cells take the palette's button shadow and button face, like the window around
// them; lit ones black, or white where black would not stand out from the face.
QColor TfrmPixmora::cellOutline(bool lit) const {
    return lit ? cellFill(true) : palette().color(QPalette::Dark);
}

QColor TfrmPixmora::cellFill(bool lit) const {
    const QColor face = palette().color(QPalette::Button);
    return lit ? LitDotColour(face) : face;
}

void TfrmPixmora::paintCell(int row, int bit) {
    const bool lit = doc_->IsLit(row, bit);
    Shapes[5 * row + bit]->SetColors(cellOutline(lit), cellFill(lit));
}

void TfrmPixmora::RefreshGrid() {
    for (platform::TShape* cell : Shapes) paintCell(cell->Tag() / 5, cell->Tag() % 5);
}

// A screen reader hears which row a value belongs to; the label shows the value alone.
void TfrmPixmora::showRowValue(int row) {
    const QString value = QString::fromStdString(RowValueText(doc_->Pattern()[row]));
    RowLabels[row]->setText(value);
    RowLabels[row]->setAccessibleName(QStringLiteral("Row %1: %2").arg(row + 1).arg(value));
}

void TfrmPixmora::RefreshRowLabels() {
    for (int i = 0; i < 11; ++i) showRowValue(i);
}

void TfrmPixmora::RefreshSourceLine() {
    edtSourceLine->setText(QString::fromStdString(SourceLineText(doc_->Pattern(), doc_->Mode())));
}

// A press starts a stroke: left toggles the dot, right clears it, and the dots dragged
// over take the same value; the middle button does nothing.
void TfrmPixmora::Shape1MouseDown(platform::TShape* sender, Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    doc_->PressDot(sender->Tag() / 5, sender->Tag() % 5, button == Qt::RightButton);
}

void TfrmPixmora::grdDotsStrokeEntered(int tag) {
    doc_->DragDot(tag / 5, tag % 5);
}

void TfrmPixmora::grdDotsStrokeEnded() {
    doc_->EndStroke();
}

// Space on the dot cursor, or a screen reader's toggle of a dot.
void TfrmPixmora::grdDotsToggle(int tag) {
    doc_->ToggleDot(tag / 5, tag % 5);
}

// The mode is the whole document's: a set's slots all follow (a step of the set's history).
void TfrmPixmora::rbFontNormClick() {
    activeDoc_->SwitchMode(FontMode::Font5x7);
}
void TfrmPixmora::rbFont5x10Click() {
    activeDoc_->SwitchMode(FontMode::Font5x10);
}

// No edit: the pattern, the cell colours, the labels' texts and the modified mark stay.
// The buttons are set without raising their click events, which would switch again.
void TfrmPixmora::applyFontMode() {
    const bool font5x10 = doc_->Mode() == FontMode::Font5x10;
    {
        const QSignalBlocker blockNorm(rbFontNorm), block5x10(rbFont5x10);
        (font5x10 ? rbFont5x10 : rbFontNorm)->setChecked(true);
    }
    // The group is one Tab stop, the chosen font (Qt moves it only as a button gets the
    // focus, so a switch by Open or Undo moves it here).
    rbFont5x10->setFocusPolicy(font5x10 ? Qt::StrongFocus : Qt::ClickFocus);
    rbFontNorm->setFocusPolicy(font5x10 ? Qt::ClickFocus : Qt::StrongFocus);
    for (platform::TShape* cell : Shapes)
        if (cell->Tag() >= 40) cell->setVisible(font5x10);
    lblAsterisk->move(lblAsterisk->x(), font5x10 ? 322 : 242);
    for (int i = 8; i < 11; ++i) lblLines[i]->setVisible(font5x10);
    RefreshSourceLine();
    updnLeadClick();
    DrawPreviewChar(1, doc_->Pattern());
    updnFollowClick();
}
