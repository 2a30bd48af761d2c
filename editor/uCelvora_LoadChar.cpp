// Load Character: a ROM glyph becomes the edited character; the font mode stays.
#include "BesideOwner.h"
#include "WindowPlacement.h"
#include "uCelvora.h"
#include "uLoadChar.h"

void TfrmPixmora::mnuEditLoadCharClick() {
    if (!frmLoadChar_ || !passSaveChanges()) return;
    if (platform::WindowsCanBePlaced())
        frmLoadChar_->move(CentredOver(frameGeometry(), OuterSize(*frmLoadChar_, *this)));
    if (frmLoadChar_->exec() != TfrmLoadChar::mrOk) return;
    doc_->LoadCharacter(frmLoadChar_->SelectedChar);
}
