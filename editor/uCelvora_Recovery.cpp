// What a copy of the program that ended without saving left behind, offered at start.
#include "AppTitle.h"
#include "Prompts.h"
#include "RecoveryStore.h"
#include "uCelvora.h"

// Once the window is on show. Edits of this run would be lost by a restore, so then the
// file is left for the next start.
void TfrmPixmora::offerRecovery() {
    if (doc_->IsModified()) return;
    std::optional<RecoveryStore::Orphan> orphan = recovery_->TakeOrphan();
    if (!orphan) return;
    const QString when =
        orphan->record.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const int answer = platform::CurrentPrompts().MessageBox(
        this, QStringLiteral("Restore the unsaved character from ") + when + QLatin1Char('?'),
        platform::ApplicationTitle(), platform::MB_YESNO | platform::MB_ICONQUESTION);
    if (answer == platform::IDYES)
        doc_->Load(orphan->record.pattern, orphan->record.mode, orphan->record.path, true);
    recovery_->Remove(*orphan);
}
