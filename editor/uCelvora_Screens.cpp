// The Screens window: opened from the Edit menu, it registers its project with the document
// owner, which makes the project the active document; the main window then edits the
// selected glyph, and the File commands work on .lcdscreens files. The main window's own
// character stays as it was, so opening and closing ask nothing about it.
#include <QAction>

#include "BesideOwner.h"
#include "DocumentManager.h"
#include "Reported.h"
#include "ScreensDocument.h"
#include "uCelvora.h"
#include "uScreens.h"

void TfrmPixmora::mnuEditScreensClick() {
    openScreens();
}

// The window is built the first time it opens; start-up never builds it.
::Document* TfrmPixmora::openScreens() {
    if (frmScreens_ && documents_->Find(ScreensDocument::kKind)) {
        frmScreens_->show();
        frmScreens_->raise();
        frmScreens_->activateWindow();
        return frmScreens_->Document();
    }
    if (!frmScreens_) {
        frmScreens_ = new TfrmScreens(new ScreensDocument(this), documents_, this);
        // Undo, Redo and Save work from the Screens window too.
        frmScreens_->addActions({mnuEditUndo, mnuEditRedo, mnuFileSave});
        PlaceBesideOwner(*frmScreens_, *this);
    }
    frmScreens_->Open();
    return frmScreens_->Document();
}
