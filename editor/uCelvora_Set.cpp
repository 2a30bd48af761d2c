// The Character Set window: opened from the Edit menu, it registers its set with the
// document owner, which makes the set the active document; the main window then edits the
// set's selected slot, and the File commands work on the set.
//
// The passage between the two never drops unsaved work without the usual prompt:
// - opening asks about a modified .LCD document, then starts an untitled set whose slot 0
//   is the character on show (all 11 rows, in its mode);
// - closing asks about a modified set, then leaves the selected slot in the editor as an
//   untitled, unmodified character, in the set's mode.
#include <QAction>
#include <QPlainTextEdit>

#include "BesideOwner.h"
#include "DocumentManager.h"
#include "ErrorBox.h"
#include "Reported.h"
#include "SetDocument.h"
#include "uCelvora.h"
#include "uCharacterSet.h"

void TfrmPixmora::mnuEditCharSetClick() {
    openCharacterSet();
}

// The first opening builds the window; start-up never does.
void TfrmPixmora::createCharacterSetWindow() {
    frmCharacterSet_ = new TfrmCharacterSet(new SetDocument(this), documents_, this, rom_);
    // Undo, Redo and Save work from the set window too.
    frmCharacterSet_->addActions({mnuEditUndo, mnuEditRedo, mnuFileSave});
    Connect(frmCharacterSet_, &TfrmCharacterSet::Closed, this, &TfrmPixmora::characterSetClosed);
    Connect(frmCharacterSet_, &TfrmCharacterSet::LoadCharacterRequested, this,
            &TfrmPixmora::mnuEditLoadCharClick);
    // A glyph picked in the Character ROM window is typed into the display text while that
    // has the focus.
    SetDisplayTextTarget(frmCharacterSet_->edtDisplayText);
    bool placed = false;
    platform::Guarded([&] { placed = frmCharacterSet_->ReadPosition(); });
    if (!placed) PlaceBesideOwner(*frmCharacterSet_, *this);
}

// The set's opener: nothing when the prompt about the character stopped it.
::Document* TfrmPixmora::openCharacterSet() {
    if (frmCharacterSet_ && documents_->Find(SetDocument::kKind)) {
        showCharacterSetWindow();
        return frmCharacterSet_->Document();
    }
    if (!documents_->PassSaveChanges(ownDoc_)) return nullptr;
    if (!frmCharacterSet_) createCharacterSetWindow();
    TCharacterSet set;
    set.mode = ownDoc_->Mode();
    set.patterns[0] = ownDoc_->Pattern();
    // The character lives on in the set; nothing unsaved stays behind it.
    ownDoc_->Load(set.patterns[0], set.mode, QString());
    frmCharacterSet_->Open(set);
    return frmCharacterSet_->Document();
}

void TfrmPixmora::showCharacterSetWindow() {
    frmCharacterSet_->show();
    frmCharacterSet_->raise();
    frmCharacterSet_->activateWindow();
}

// Before the window gives its set up: the selected slot becomes the editor's character.
void TfrmPixmora::characterSetClosed() {
    const CharDocument* selected = frmCharacterSet_->Document()->Selected();
    ownDoc_->Load(selected->Pattern(), selected->Mode(), QString());
    frmCharacterSet_->StoreState(false);
}
