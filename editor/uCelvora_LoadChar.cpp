// Load Character: a ROM glyph becomes the edited character; the font mode stays.
#include "BesideOwner.h"
#include "DocumentManager.h"
#include "WindowPlacement.h"
#include "uCelvora.h"
#include "uLoadChar.h"

// Into a slot of a set, the glyph is an undoable step of that slot alone: nothing of the
// set is lost, so nothing is asked.
void TfrmPixmora::mnuEditLoadCharClick() {
    if (!loadCharDialog() || !documents_->PassBeforeReplacingCharacter()) return;
    if (platform::WindowsCanBePlaced())
        frmLoadChar_->move(CentredOver(frameGeometry(), OuterSize(*frmLoadChar_, *this)));
    if (frmLoadChar_->exec() != TfrmLoadChar::mrOk) return;
    doc_->LoadCharacter(frmLoadChar_->SelectedChar);
}
