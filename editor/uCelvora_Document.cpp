// The window follows its document: each change the document announces redraws what it
// touched, in the order the command that made it gives.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>
#include <QUndoGroup>

#include "DocumentKind.h"
#include "DotGrid.h"
#include "uCelvora.h"
#include "uCharacterRom.h"

// The active document: its name, mark and the character on show. Nothing here depends on
// its kind.
void TfrmPixmora::showDocument(::Document* document) {
    watchDocument(document);
    if (frmCharacterRom_) frmCharacterRom_->ShowCgramOf(document);
    showCharacter();
}

void TfrmPixmora::watchDocument(::Document* document) {
    for (const QMetaObject::Connection& c : activeConnections_) disconnect(c);
    activeDoc_ = document;
    QUndoStack* history = document->History();
    undoGroup_->addStack(history);
    activeConnections_ = {
        connect(document, &::Document::statusChanged, this, &TfrmPixmora::RefreshDocumentName),
        connect(document, &::Document::modifiedChanged, this, &TfrmPixmora::RefreshModifiedMark),
        connect(document, &::Document::characterChanged, this, &TfrmPixmora::showCharacter),
        // The Undo and Redo items follow the history last changed: the document's own (a
        // set's font mode), or that of the character on show.
        connect(history, &QUndoStack::indexChanged, this,
                [this, history] { undoGroup_->setActiveStack(history); }),
    };
    bindDocument(document->Character());
}

// The character on show is drawn whole, as after Open.
void TfrmPixmora::showCharacter() {
    bindDocument(activeDoc_->Character());
    refreshAfterOpen();
}

// The one place the window listens to a character; the Undo and Redo items follow its
// history through the group.
void TfrmPixmora::bindDocument(CharDocument* document) {
    for (const QMetaObject::Connection& c : characterConnections_) disconnect(c);
    doc_ = document;
    QUndoStack* history = document->History();
    undoGroup_->addStack(history);
    undoGroup_->setActiveStack(history);
    grdDots->SetDocument(document);
    characterConnections_ = {
        connect(document, &CharDocument::dotChanged, this, &TfrmPixmora::refreshDot),
        connect(document, &CharDocument::patternChanged, this, &TfrmPixmora::refreshPattern),
        connect(document, &CharDocument::modeChanged, this, &TfrmPixmora::applyFontMode),
        connect(document, &CharDocument::loaded, this, &TfrmPixmora::refreshAfterOpen),
        connect(history, &QUndoStack::indexChanged, this,
                [this, history] { undoGroup_->setActiveStack(history); }),
    };
}

// "battery.lcdset [3]": a name with a detail loses its middle rather than the detail when it
// is too long for the panel, and is read and hinted whole. The title names the document
// when its kind asks for it.
void TfrmPixmora::RefreshDocumentName() {
    QLabel* panel = StatusPanels[0];
    const QString detail = activeDoc_->Detail();
    if (detail.isEmpty()) {
        panel->setText(activeDoc_->Name());
        panel->setToolTip(QString());
        panel->setAccessibleName(QString());
    } else {
        const QString tail = QLatin1Char(' ') + detail;
        const QFontMetrics metrics(panel->font());
        const int room = panel->contentsRect().width() - metrics.horizontalAdvance(tail);
        panel->setText(metrics.elidedText(activeDoc_->Name(), Qt::ElideMiddle, room) + tail);
        panel->setToolTip(activeDoc_->StatusName());
        panel->setAccessibleName(
            panel->text() == activeDoc_->StatusName() ? QString() : activeDoc_->StatusName());
    }
    const QString caption = QStringLiteral("Celvora");
    setWindowTitle(activeDoc_->Kind().namedInTitle
                       ? activeDoc_->StatusName() + QStringLiteral(" - ") + caption
                       : caption);
}

// Runs after every edit, whether or not a dot changed: the document is modified then
// unless the step took it back to the state last saved or opened.
void TfrmPixmora::RefreshModifiedMark() {
    const bool modified = activeDoc_->IsModified();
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
