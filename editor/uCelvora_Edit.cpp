// The Edit menu and the arrow keys: a transform of the model, then the after-edit refresh.
#include <QAction>
#include <QLineEdit>
#include <QToolButton>

#include "Transforms.h"
#include "uCelvora.h"

void TfrmPixmora::afterEditRefresh() {
    RefreshGrid();
    RefreshRowLabels();
    RefreshSourceLine();
    DrawPreviewChar(1, CurrentPattern);
    MarkModified();
}

// Copy is no edit: the pattern and the modified mark stay as they are.
void TfrmPixmora::mnuEditCopyClick() {
    CopyBuffer = CurrentPattern;
    mnuEditPaste->setEnabled(true);
    tbPaste->setEnabled(true);
    edtSourceLine->selectAll();
    edtSourceLine->copy();
    edtSourceLine->setCursorPosition(0);
    edtSourceLine->deselect();
}

void TfrmPixmora::mnuEditPasteClick() {
    MergePattern(CurrentPattern, CopyBuffer);
    RefreshGrid();
    RefreshRowLabels();
    RefreshSourceLine();
    MarkModified();
    DrawPreviewChar(1, CurrentPattern);
}

void TfrmPixmora::mnuEditClearClick() {
    ClearPattern(CurrentPattern);
    afterEditRefresh();
}

void TfrmPixmora::mnuEditFillClick() {
    FillPattern(CurrentPattern);
    afterEditRefresh();
}

void TfrmPixmora::mnuEditInvertClick() {
    InvertPattern(CurrentPattern);
    afterEditRefresh();
}

void TfrmPixmora::mnuEditMirrorClick() {
    MirrorPattern(CurrentPattern, Last());
    afterEditRefresh();
}

void TfrmPixmora::mnuEditFlipClick() {
    FlipPattern(CurrentPattern, Last());
    afterEditRefresh();
}

// The modifiers are ignored: Shift or Ctrl with an arrow rotates the same way.
bool TfrmPixmora::FormKeyDown(int key, Qt::KeyboardModifiers) {
    switch (key) {
        case Qt::Key_Left:
            ScrollLeft(CurrentPattern, Last());
            break;
        case Qt::Key_Up:
            ScrollUp(CurrentPattern, Last());
            break;
        case Qt::Key_Right:
            ScrollRight(CurrentPattern, Last());
            break;
        case Qt::Key_Down:
            ScrollDown(CurrentPattern, Last());
            break;
        default:
            return false;
    }
    afterEditRefresh();
    return true;
}
