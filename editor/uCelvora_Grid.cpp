// The pixel grid, the row values, the source line and the two font modes.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "Shape.h"
#include "SourceText.h"
#include "uBitWise.h"
#include "uCelvora.h"

using uBitWise::TestBit;

// Unlit cells take the palette's button shadow and button face, like the window around them.
QColor TfrmPixmora::cellOutline(bool lit) const {
    return lit ? QColor(Qt::black) : palette().color(QPalette::Dark);
}

QColor TfrmPixmora::cellFill(bool lit) const {
    return lit ? QColor(Qt::black) : palette().color(QPalette::Button);
}

void TfrmPixmora::RefreshGrid() {
    for (platform::TShape* cell : Shapes) {
        const bool lit = TestBit(CurrentPattern[cell->Tag() / 5], cell->Tag() % 5);
        cell->SetColors(cellOutline(lit), cellFill(lit));
    }
}

void TfrmPixmora::RefreshRowLabels() {
    for (int i = 0; i < 11; ++i)
        RowLabels[i]->setText(QString::fromStdString(RowValueText(CurrentPattern[i])));
}

// Read from the labels, so they must be current.
void TfrmPixmora::RefreshSourceLine() {
    QString text = QStringLiteral("Char0 DATA ") + RowLabels[0]->text();
    const int n = rbFont5x10->isChecked() ? 10 : 7;
    for (int k = 1; k <= n; ++k) text += QLatin1Char(',') + RowLabels[k]->text();
    edtSourceLine->setText(text);
}

// Only the clicked dot changes: its cell, its preview dot, its row label and the line.
void TfrmPixmora::Shape1MouseDown(platform::TShape* sender, Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    const int row = sender->Tag() / 5;
    const int bit = sender->Tag() % 5;
    const bool lit = button == Qt::LeftButton && !TestBit(CurrentPattern[row], bit);
    sender->SetColors(cellOutline(lit), cellFill(lit));
    if (lit)
        uBitWise::SetBit(CurrentPattern[row], bit);
    else
        uBitWise::ClearBit(CurrentPattern[row], bit);
    DrawPreviewPixel(1, row, bit, lit);
    RowLabels[row]->setText(QString::fromStdString(RowValueText(CurrentPattern[row])));
    RefreshSourceLine();
    MarkModified();
}

void TfrmPixmora::rbFontNormClick() {
    applyFontMode(false);
}
void TfrmPixmora::rbFont5x10Click() {
    applyFontMode(true);
}

// No edit: the pattern, the cell colours, the labels' texts and the modified mark stay.
void TfrmPixmora::applyFontMode(bool font5x10) {
    for (platform::TShape* cell : Shapes)
        if (cell->Tag() >= 40) cell->setVisible(font5x10);
    lblAsterisk->move(lblAsterisk->x(), font5x10 ? 322 : 242);
    for (int i = 8; i < 11; ++i) lblLines[i]->setVisible(font5x10);
    RefreshSourceLine();
    updnLeadClick();
    DrawPreviewChar(1, CurrentPattern);
    updnFollowClick();
}
