// The Edit menu and the arrow keys: each edit is one step of the document's history; the
// document then tells the window what to redraw.
#include <QAction>
#include <QLineEdit>
#include <QToolButton>

#include "uCelvora.h"

// Copy is no edit: the pattern and the modified mark stay as they are.
void TfrmPixmora::mnuEditCopyClick() {
    CopyBuffer = doc_->Pattern();
    mnuEditPaste->setEnabled(true);
    tbPaste->setEnabled(true);
    edtSourceLine->selectAll();
    edtSourceLine->copy();
    edtSourceLine->setCursorPosition(0);
    edtSourceLine->deselect();
}

void TfrmPixmora::mnuEditPasteClick() {
    doc_->Paste(CopyBuffer);
}

void TfrmPixmora::mnuEditClearClick() {
    doc_->Apply(PatternEdit::Clear);
}

void TfrmPixmora::mnuEditFillClick() {
    doc_->Apply(PatternEdit::Fill);
}

void TfrmPixmora::mnuEditInvertClick() {
    doc_->Apply(PatternEdit::Invert);
}

void TfrmPixmora::mnuEditMirrorClick() {
    doc_->Apply(PatternEdit::Mirror);
}

void TfrmPixmora::mnuEditFlipClick() {
    doc_->Apply(PatternEdit::Flip);
}

// The modifiers are ignored: Shift or Ctrl with an arrow rotates the same way.
bool TfrmPixmora::FormKeyDown(int key, Qt::KeyboardModifiers) {
    switch (key) {
        case Qt::Key_Left:
            doc_->Apply(PatternEdit::ScrollLeft);
            return true;
        case Qt::Key_Up:
            doc_->Apply(PatternEdit::ScrollUp);
            return true;
        case Qt::Key_Right:
            doc_->Apply(PatternEdit::ScrollRight);
            return true;
        case Qt::Key_Down:
            doc_->Apply(PatternEdit::ScrollDown);
            return true;
        default:
            return false;
    }
}
