// Load Character: a ROM glyph becomes the edited character; the font mode stays.
#include "WindowPlacement.h"
#include "uCelvora.h"
#include "uLoadChar.h"

namespace {

// A window that has never been shown has no frame yet; it will get the same
// decorations as the main window, so its outer size is estimated from those.
QSize outerSize(const QWidget& dialog, const QWidget& owner) {
    if (dialog.frameGeometry() != dialog.geometry()) return dialog.frameGeometry().size();
    const QSize ownerFrame = owner.frameGeometry().size() - owner.geometry().size();
    return dialog.size() + ownerFrame;
}

}  // namespace

// Into a slot of a set, the glyph is an undoable step of that slot alone: nothing of the
// set is lost, so nothing is asked.
void TfrmPixmora::mnuEditLoadCharClick() {
    if (!frmLoadChar_ || (!CharacterSet() && !passSaveChanges())) return;
    if (platform::WindowsCanBePlaced())
        frmLoadChar_->move(CentredOver(frameGeometry(), outerSize(*frmLoadChar_, *this)));
    if (frmLoadChar_->exec() != TfrmLoadChar::mrOk) return;
    doc_->LoadCharacter(frmLoadChar_->SelectedChar);
}
