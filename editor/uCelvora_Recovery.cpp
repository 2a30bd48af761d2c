// What a copy of the program that ended without saving left behind, offered at start.
#include "AppTitle.h"
#include "Prompts.h"
#include "RecoveryStore.h"
#include "uCelvora.h"
#include "uCharacterSet.h"

// Once the window is on show. Edits of this run would be lost by a restore, so then the
// file is left for the next start.
void TfrmPixmora::offerRecovery() {
    if (documentModified()) return;
    std::optional<RecoveryStore::Orphan> orphan = recovery_->TakeOrphan();
    if (!orphan) return;
    const RecoveryRecord& record = orphan->record;
    const QString when = record.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const QString what = record.set ? QStringLiteral("character set") : QStringLiteral("character");
    const int answer = platform::CurrentPrompts().MessageBox(
        this, QStringLiteral("Restore the unsaved %1 from %2?").arg(what, when),
        platform::ApplicationTitle(), platform::MB_YESNO | platform::MB_ICONQUESTION);
    if (answer == platform::IDYES) {
        if (record.set) {
            restoreCharacterSet(*record.set, record.selectedSlot, record.path);
        } else {
            // The set on show holds nothing unsaved (or this would not be offered).
            if (CharacterSet()) frmCharacterSet_->close();
            if (!CharacterSet()) doc_->Load(record.pattern, record.mode, record.path, true);
        }
    }
    recovery_->Remove(*orphan);
}
