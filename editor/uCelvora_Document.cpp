// The window follows its document: each change the document announces redraws what it
// touched, in the order the command that made it gives.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>
#include <QUndoGroup>

#include "DotGrid.h"
#include "SetDocument.h"
#include "uCelvora.h"

// The one place the window listens to a document; the Undo and Redo items follow its
// history through the group.
void TfrmPixmora::bindDocument(CharDocument* document) {
    if (doc_ && doc_ != document) disconnect(doc_, nullptr, this, nullptr);
    doc_ = document;
    undoGroup_->addStack(document->History());
    undoGroup_->setActiveStack(document->History());
    grdDots->SetDocument(document);
    connect(document, &CharDocument::dotChanged, this, &TfrmPixmora::refreshDot);
    connect(document, &CharDocument::patternChanged, this, &TfrmPixmora::refreshPattern);
    connect(document, &CharDocument::modeChanged, this, &TfrmPixmora::applyFontMode);
    connect(document, &CharDocument::nameChanged, this, &TfrmPixmora::RefreshDocumentName);
    connect(document, &CharDocument::modifiedChanged, this, &TfrmPixmora::RefreshModifiedMark);
    connect(document, &CharDocument::loaded, this, &TfrmPixmora::refreshAfterOpen);
}

// A set shows its file name and the slot on show, "battery.lcdset [3]"; a name too long
// for the panel loses its middle rather than the slot, and is read and hinted whole.
void TfrmPixmora::RefreshDocumentName() {
    QLabel* panel = StatusPanels[0];
    const SetDocument* set = CharacterSet();
    if (!set) {
        panel->setText(doc_->Name());
        panel->setToolTip(QString());
        panel->setAccessibleName(QString());
        return;
    }
    const QString slot = QStringLiteral(" [%1]").arg(set->SelectedSlot());
    const QFontMetrics metrics(panel->font());
    const int room = panel->contentsRect().width() - metrics.horizontalAdvance(slot);
    panel->setText(metrics.elidedText(set->Name(), Qt::ElideMiddle, room) + slot);
    panel->setToolTip(set->StatusName());
    panel->setAccessibleName(panel->text() == set->StatusName() ? QString() : set->StatusName());
}

// Runs after every edit, whether or not a dot changed: the document is modified then
// unless the step took it back to the state last saved or opened.
void TfrmPixmora::RefreshModifiedMark() {
    const bool modified = documentModified();
    StatusPanels[1]->setText(modified ? QStringLiteral("Modified") : QString());
    // An empty panel is read by this name; "Modified" is read from its text.
    StatusPanels[1]->setAccessibleName(modified ? QString() : QStringLiteral("Not modified"));
    mnuFileSave->setEnabled(modified);
    tbSave->setEnabled(modified);
}

// A click changes one dot: its cell, its preview dot, its row's label and the line.
void TfrmPixmora::refreshDot(int row, int bit) {
    paintCell(row, bit);
    DrawPreviewPixel(1, row, bit, doc_->IsLit(row, bit));
    showRowValue(row);
    RefreshSourceLine();
    RefreshModifiedMark();
}

void TfrmPixmora::refreshPattern(PatternChange how) {
    switch (how) {
        case PatternChange::Edit:
            return refreshAfterEdit();
        case PatternChange::Paste:
            return refreshAfterPaste();
        case PatternChange::LoadCharacter:
            return refreshAfterLoadCharacter();
    }
}

// The standard order of a whole-pattern edit; the mark comes last, once the edit is on show.
void TfrmPixmora::refreshAfterEdit() {
    RefreshGrid();
    RefreshRowLabels();
    RefreshSourceLine();
    DrawPreviewChar(1, doc_->Pattern());
    RefreshModifiedMark();
}

// Paste marks the document before it draws the preview; the result on screen is the same.
void TfrmPixmora::refreshAfterPaste() {
    RefreshGrid();
    RefreshRowLabels();
    RefreshSourceLine();
    RefreshModifiedMark();
    DrawPreviewChar(1, doc_->Pattern());
}

// Load Character draws the preview before the source line; the result is the same.
void TfrmPixmora::refreshAfterLoadCharacter() {
    RefreshGrid();
    RefreshRowLabels();
    DrawPreviewChar(1, doc_->Pattern());
    RefreshSourceLine();
    RefreshModifiedMark();
}

// A document read from a file (or restored): the font switch must come before the grid,
// labels, line and preview, since it shows or hides the rows they fill.
void TfrmPixmora::refreshAfterOpen() {
    RefreshDocumentName();
    RefreshModifiedMark();
    applyFontMode();
    RefreshGrid();
    RefreshRowLabels();
    RefreshSourceLine();
    DrawPreviewChar(1, doc_->Pattern());
}
