// The Screens window's Big Fonts window: built when first opened, closed with it.
#include <QAction>

#include "BesideOwner.h"
#include "uBigFonts.h"
#include "uScreens.h"

void TfrmScreens::OpenBigFonts() {
    if (!bigFonts_) {
        bigFonts_ = new TfrmBigFonts(project_, documents_, this);
        PlaceBesideOwner(*bigFonts_, *this);
        connect(this, &TfrmScreens::Closed, bigFonts_, &QWidget::hide);
        // Save works there too; Undo and Redo there are the editor's own, on the same history.
        const QList<QKeySequence> save = QKeySequence::keyBindings(QKeySequence::Save);
        for (QAction* action : actions())
            if (save.contains(action->shortcut())) bigFonts_->addAction(action);
    }
    bigFonts_->show();
    bigFonts_->raise();
    bigFonts_->activateWindow();
}
