// The File menu: New, Open, Save, Save As, Exit, and the save-changes prompt. The
// document keeps its name, folder and modified mark; the status bar shows them. While the
// Character Set window is open they work on the set (uCelvora_SetFile.cpp).
#include <QAction>
#include <QApplication>

#include "AppTitle.h"
#include "DefinitionFile.h"
#include "ErrorBox.h"
#include "Prompts.h"
#include "SetDocument.h"
#include "uCelvora.h"

namespace {

const QString kFilter = QStringLiteral("LCD Character Definition (*.LCD)|*.LCD");

}  // namespace

bool TfrmPixmora::documentModified() const {
    return CharacterSet() ? CharacterSet()->IsModified() : doc_->IsModified();
}

QString TfrmPixmora::documentName() const {
    return CharacterSet() ? CharacterSet()->Name() : doc_->Name();
}

int TfrmPixmora::AskSaveChanges() {
    if (!documentModified()) return -1;
    return platform::CurrentPrompts().MessageBox(
        this, QStringLiteral("Save changes to ") + documentName() + QLatin1Char('?'),
        platform::ApplicationTitle(), platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
}

// Yes goes on only when the document was really saved, so a cancelled Save As or a
// failed write never lets the command throw the kept edits away.
bool TfrmPixmora::passSaveChanges() {
    switch (AskSaveChanges()) {
        case -1:
        case platform::IDNO:
            return true;
        case platform::IDYES:
            return saveDocument();
        default:
            return false;
    }
}

// The Clear command, then an untitled document with a fresh history.
void TfrmPixmora::NewDocument() {
    mnuEditClearClick();
    doc_->MakeUntitled();
    RefreshDocumentName();
    RefreshModifiedMark();
}

void TfrmPixmora::mnuFileNewClick() {
    if (!passSaveChanges()) return;
    if (CharacterSet()) return newSet();
    NewDocument();
}

void TfrmPixmora::mnuFileOpenClick() {
    if (!passSaveChanges()) return;
    if (CharacterSet()) return openSet();
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Open LCD Definition");
    options.fileName = QStringLiteral("*.LCD");
    options.filter = kFilter;
    const std::optional<QString> chosen = platform::ExecuteOpenDialog(this, options);
    if (!chosen) return;

    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
    if (!platform::Guarded(
            [&] { ReadDefinitionFile(chosen->toStdString(), pattern, mode, kWindowReadWaitMs); }))
        return;
    doc_->Load(pattern, mode, *chosen);
}

bool TfrmPixmora::writeDocument(const QString& fullPath) {
    if (!platform::Guarded([&] {
            WriteDefinitionFile(fullPath.toStdString(), doc_->Pattern(), doc_->Mode(),
                                kWindowWriteWaitMs);
        }))
        return false;
    doc_->MarkSaved(fullPath);
    return true;
}

// Into the document's own folder, not the working directory a dialog may have moved since.
bool TfrmPixmora::saveDocument() {
    if (CharacterSet()) return saveSet();
    if (doc_->Name() == CharDocument::kUntitled) return saveDocumentAs();
    return writeDocument(doc_->FilePath());
}

// The untitled name stands for no file at all, so choosing it asks again.
std::optional<QString> TfrmPixmora::chooseSaveName(platform::FileDialogOptions options,
                                                   const QString& untitled) {
    for (;;) {
        const std::optional<QString> chosen = platform::ExecuteSaveDialog(this, options);
        if (!chosen) return std::nullopt;
        options.fileName = CharDocument::BareName(*chosen);
        if (options.fileName != untitled) return chosen;
    }
}

bool TfrmPixmora::saveDocumentAs() {
    if (CharacterSet()) return saveSetAs();
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Save LCD Definition");
    options.fileName = doc_->Name();
    options.defaultExt = QStringLiteral("LCD");
    options.filter = kFilter;
    options.overwritePrompt = true;
    const std::optional<QString> chosen = chooseSaveName(options, CharDocument::kUntitled);
    return chosen && writeDocument(*chosen);
}

void TfrmPixmora::mnuFileSaveClick() {
    saveDocument();
}

void TfrmPixmora::mnuFileSaveAsClick() {
    saveDocumentAs();
}

void TfrmPixmora::mnuFileExitClick() {
    close();
}

bool TfrmPixmora::FormCloseQuery() {
    return passSaveChanges();
}
