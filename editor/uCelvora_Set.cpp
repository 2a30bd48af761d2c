// The Character Set window and the set as the document. While the window is open the
// main window edits the set's selected slot, and the File commands work on the set.
//
// The passage between the two never drops unsaved work without the usual prompt:
// - opening asks about a modified .LCD document, then starts an untitled set whose slot 0
//   is the character on show (all 11 rows, in its mode);
// - closing asks about a modified set, then leaves the selected slot in the editor as an
//   untitled, unmodified character, in the set's mode.
#include <QAction>
#include <QPlainTextEdit>

#include "BesideOwner.h"
#include "ErrorBox.h"
#include "RecoveryStore.h"
#include "SetDocument.h"
#include "uCelvora.h"
#include "uCharacterSet.h"

void TfrmPixmora::mnuEditCharSetClick() {
    if (CharacterSet()) return showCharacterSetWindow();
    if (!passSaveChanges()) return;
    openCharacterSet();
}

// The first opening builds the window; start-up never does.
void TfrmPixmora::createCharacterSetWindow() {
    setDoc_ = new SetDocument(this);
    frmCharacterSet_ = new TfrmCharacterSet(setDoc_, this, rom_);
    frmCharacterSet_->SetCloseQuery([this] { return passSaveChanges(); });
    // Undo, Redo and Save work from the set window too.
    frmCharacterSet_->addActions({mnuEditUndo, mnuEditRedo, mnuFileSave});
    connect(frmCharacterSet_, &TfrmCharacterSet::Closed, this,
            [this] { platform::Guarded([this] { characterSetClosed(); }); });
    connect(frmCharacterSet_, &TfrmCharacterSet::LoadCharacterRequested, this,
            [this] { runGuarded(&TfrmPixmora::mnuEditLoadCharClick); });
    // The Character ROM window draws the set's CGRAM codes, and types a pick into the
    // display text while that has the focus.
    connect(frmCharacterSet_, &TfrmCharacterSet::CharacterSetChanged, this,
            &TfrmPixmora::SetOpenCharacterSet);
    SetDisplayTextTarget(frmCharacterSet_->edtDisplayText);
    auto whileOpen = [this](void (TfrmPixmora::*refresh)()) {
        return [this, refresh] {
            if (setOpen_) (this->*refresh)();
        };
    };
    connect(setDoc_, &SetDocument::selectionChanged, this,
            whileOpen(&TfrmPixmora::followSelectedSlot));
    connect(setDoc_, &SetDocument::loaded, this, whileOpen(&TfrmPixmora::followSelectedSlot));
    connect(setDoc_, &SetDocument::arrangementChanged, this,
            whileOpen(&TfrmPixmora::RefreshDocumentName));
    connect(setDoc_, &SetDocument::nameChanged, this, whileOpen(&TfrmPixmora::RefreshDocumentName));
    connect(setDoc_, &SetDocument::modifiedChanged, this,
            whileOpen(&TfrmPixmora::RefreshModifiedMark));
    bool placed = false;
    platform::Guarded([&] { placed = frmCharacterSet_->ReadPosition(); });
    if (!placed) PlaceBesideOwner(*frmCharacterSet_, *this);
}

void TfrmPixmora::openCharacterSet() {
    if (!frmCharacterSet_) createCharacterSetWindow();
    TCharacterSet set;
    set.mode = ownDoc_->Mode();
    set.patterns[0] = ownDoc_->Pattern();
    setOpen_ = true;
    setDoc_->Load(set, QString());
    recovery_->Watch(setDoc_);
    showCharacterSetWindow();
}

void TfrmPixmora::showCharacterSetWindow() {
    frmCharacterSet_->show();
    frmCharacterSet_->raise();
    frmCharacterSet_->activateWindow();
}

// The editor shows the selected slot, with the set's name and mark.
void TfrmPixmora::followSelectedSlot() {
    if (doc_ != setDoc_->Selected()) bindDocument(setDoc_->Selected());
    refreshAfterOpen();
}

void TfrmPixmora::characterSetClosed() {
    const TCharPattern pattern = setDoc_->Selected()->Pattern();
    const FontMode mode = setDoc_->Mode();
    setOpen_ = false;
    bindDocument(ownDoc_);
    ownDoc_->Load(pattern, mode, QString());
    recovery_->Watch(ownDoc_);
    frmCharacterSet_->StoreState(false);
}

// What a crashed copy left: the set, modified, with its slot selected.
void TfrmPixmora::restoreCharacterSet(const TCharacterSet& set, int slot, const QString& path) {
    if (!CharacterSet()) openCharacterSet();
    setDoc_->Load(set, path, true);
    setDoc_->Select(slot);
}
