/*
 * Runs the File commands over a list of open documents, the base first and one of them active.
 * Commands that replace a document's content first pass the save-changes prompt, and stop when it
 * is cancelled or the save fails. Reading and writing go through Attempt, which turns an exception
 * into a report and false, and a success puts the path in the recent list. The recovery store is
 * told whenever the list changes, and supplies what OfferRecovery restores.
 */
#include "DocumentManager.h"

#include <QFileInfo>
#include <memory>

#include "CharDocument.h"
#include "DocumentKind.h"
#include "DocumentPrompts.h"
#include "ErrorReport.h"
#include "RecoveryStore.h"

namespace {

// The one place a File command's failure becomes a report: it ends the command.
bool Attempt(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        platform::ReportError(QString::fromUtf8(error.what()));
        return false;
    }
}

}  // namespace

DocumentManager::DocumentManager(Document* base, DocumentPrompts* prompts,
                                 const QString& recoveryFolder, QObject* parent)
    : QObject(parent),
      documents_{base},
      active_(base),
      prompts_(prompts),
      recovery_(new RecoveryStore(recoveryFolder, this)) {
    watchAll();
}

DocumentManager::~DocumentManager() = default;

Document* DocumentManager::Find(const DocumentKind& kind) const {
    for (Document* document : documents_)
        if (document->Kind() == kind) return document;
    return nullptr;
}

void DocumentManager::Add(Document* document, std::function<bool()> close) {
    // Adding a document again keeps its place in the list but replaces its close callback.
    if (!documents_.contains(document)) documents_.append(document);
    entries_.insert(document, Entry{std::move(close)});
    watchAll();
    // This comes after the append, because SetActive ignores a document that is not in the list.
    SetActive(document);
}

void DocumentManager::Remove(Document* document) {
    // The base never leaves the list, so Base() and the last() below have an element to return.
    // Removing an unknown document, or the same one twice, does nothing.
    if (document == Base() || !documents_.removeOne(document)) return;
    entries_.remove(document);
    watchAll();
    if (active_ == document) SetActive(documents_.last());
}

void DocumentManager::SetActive(Document* document) {
    if (document == active_ || !documents_.contains(document)) return;
    active_ = document;
    emit activeChanged(document);
}

void DocumentManager::SetOpener(const DocumentKind& kind, std::function<Document*()> opener) {
    // The key is the kind's address, matching DocumentKind's own equality, so a copy of a kind
    // would not find the opener.
    openers_.insert(&kind, std::move(opener));
}

void DocumentManager::watchAll() {
    recovery_->Watch(documents_);
}

int DocumentManager::AskSaveChanges(Document* document) {
    if (!document->IsModified()) return DocumentPrompts::kNothingToSave;
    return prompts_->Ask(QStringLiteral("Save changes to ") + document->Name() + QLatin1Char('?'),
                         true);
}

// Yes goes on only when the document was really saved, so a cancelled Save As or a
// failed write never lets the command throw the kept edits away.
bool DocumentManager::PassSaveChanges(Document* document) {
    switch (AskSaveChanges(document)) {
        case DocumentPrompts::kNothingToSave:
        case DocumentPrompts::kNo:
            return true;
        case DocumentPrompts::kYes:
            return save(document);
        // Cancel lands here, and so does an answer outside the enum: the command stops.
        default:
            return false;
    }
}

bool DocumentManager::PassBeforeReplacingCharacter() {
    // When Character() is a part of the document rather than the document itself, this passes
    // without asking.
    return active_->Character() != active_ || PassSaveChanges(active_);
}

bool DocumentManager::PassAll() {
    if (!PassSaveChanges(active_)) return false;
    // The rest go from the newest to the base: with base, A and B open and A active, the order is
    // A, B, base. The first refusal ends the round, but documents already saved stay saved.
    for (auto document = documents_.crbegin(); document != documents_.crend(); ++document)
        if (*document != active_ && !PassSaveChanges(*document)) return false;
    return true;
}

void DocumentManager::New() {
    if (!PassSaveChanges(active_)) return;
    active_->Reset();
}

void DocumentManager::Open() {
    // The document is held here so that the prompt, the dialog and the read concern the same one,
    // even if another becomes active meanwhile.
    Document* document = active_;
    if (!PassSaveChanges(document)) return;
    const DocumentKind& kind = document->Kind();
    FileChoice choice;
    choice.title = kind.openTitle;
    choice.fileName = QStringLiteral("*.") + kind.suffix;
    choice.filter = kind.filter;
    const std::optional<QString> chosen = prompts_->ChooseOpen(choice);
    if (chosen) read(document, *chosen);
}

bool DocumentManager::Save() {
    return save(active_);
}

bool DocumentManager::SaveAs() {
    return saveAs(active_);
}

bool DocumentManager::save(Document* document) {
    if (document->IsUntitled()) return saveAs(document);
    return write(document, document->FilePath());
}

// The untitled name stands for no file at all, so choosing it asks again. A document with a
// file proposes its own folder.
bool DocumentManager::saveAs(Document* document) {
    const DocumentKind& kind = document->Kind();
    FileChoice choice;
    choice.title = kind.saveTitle;
    choice.fileName = document->Name();
    choice.defaultExt = kind.suffix;
    choice.filter = kind.filter;
    choice.overwritePrompt = true;
    if (!document->IsUntitled()) choice.folder = QFileInfo(document->FilePath()).absolutePath();
    for (;;) {
        const std::optional<QString> chosen = prompts_->ChooseSave(choice);
        if (!chosen) return false;
        // If the loop goes round, the dialog proposes the bare name just chosen.
        choice.fileName = Document::BareName(*chosen);
        if (choice.fileName != kind.untitledName) return write(document, *chosen);
    }
}

bool DocumentManager::write(Document* document, const QString& path) {
    if (!Attempt([&] { document->WriteFile(path); })) return false;
    // Reached only after a successful write, so a failed one leaves the recent list alone.
    remember(path);
    return true;
}

bool DocumentManager::read(Document* document, const QString& path) {
    if (!Attempt([&] { document->ReadFile(path); })) return false;
    remember(path);
    return true;
}

void DocumentManager::remember(const QString& path) {
    recent_.Add(path);
    emit recentFilesChanged();
}

// The file is read once before any window changes, so a file that cannot be read changes
// nothing on screen.
bool DocumentManager::OpenFile(const QString& path) {
    const DocumentKind* kind = KindOfFile(path);
    if (!kind) return false;
    {
        // The trial document has no parent; the unique_ptr destroys it at the end of this block,
        // before a window is looked for.
        const std::unique_ptr<Document> trial(kind->create(nullptr));
        if (!Attempt([&] { trial->ReadFile(path); })) {
            // Only a missing file leaves the recent list; one that exists but cannot be read keeps
            // its entry.
            if (!QFileInfo::exists(path)) {
                recent_.Remove(path);
                emit recentFilesChanged();
            }
            return false;
        }
    }
    Document* document = documentFor(*kind);
    // The window comes on show first, then its document is prompted for, then the file is read a
    // second time. That read can still fail if the file changed after the trial.
    return document && PassSaveChanges(document) && read(document, path);
}

Document* DocumentManager::documentFor(const DocumentKind& kind) {
    if (active_->Kind() == kind) return active_;
    // The base is left out here because it comes on show only after the other documents have
    // closed, which the next case sees to.
    if (Document* open = Find(kind); open && open != Base()) {
        SetActive(open);
        return open;
    }
    if (Base()->Kind() == kind) {
        // Windows close from the newest back. When one refuses, or has no close callback, the
        // search gives null and the windows already closed stay closed.
        while (documents_.size() > 1) {
            Document* last = documents_.last();
            // value() returns a copy of the entry, so the callback stays alive while it runs, even
            // if closing the window removes that entry through Remove.
            if (!entries_.value(last).close || !entries_.value(last).close()) return nullptr;
            // Remove uses last only as a pointer value, and returns at once if the callback has
            // already taken it off the list.
            Remove(last);  // a window that closed without saying so
        }
        return Base();
    }
    const auto opener = openers_.constFind(&kind);
    return opener == openers_.constEnd() ? nullptr : (*opener)();
}

void DocumentManager::OfferRecovery() {
    for (const Document* document : documents_)
        if (document->IsModified()) return;
    std::optional<RecoveryStore::Orphan> orphan = recovery_->TakeOrphan();
    if (!orphan) return;
    const RecoveryRecord& record = orphan->record;
    QStringList what;
    for (const RecoveredDocument& document : record.documents) what << document.kind->noun;
    const QString when = record.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // The two-argument arg fills both places in one pass, so a percent sign inside the first text
    // is not taken for the second place.
    const int answer = prompts_->Ask(QStringLiteral("Restore the unsaved %1 from %2?")
                                         .arg(what.join(QStringLiteral(" and ")), when),
                                     false);
    if (answer != DocumentPrompts::kYes) return recovery_->Remove(*orphan);
    for (const RecoveredDocument& saved : record.documents)
        if (Document* document = documentFor(*saved.kind))
            document->Restore(saved.content, saved.path);
    // The old file stays until this copy's own holds what came from it.
    recovery_->Adopt(std::move(*orphan));
    recovery_->WriteNow();
}
