// The File commands on a character set: New, Open, Save and Save As of ".lcdset" files,
// with the prompts, error texts and atomic saving of the .LCD document's.
#include "DefinitionFile.h"
#include "ErrorBox.h"
#include "Prompts.h"
#include "SafeWrite.h"
#include "SetDocument.h"
#include "SetFile.h"
#include "uCelvora.h"

namespace {

const QString kSetFilter = QStringLiteral("LCD Character Set (*.lcdset)|*.lcdset");

// A file that is no set is named in the message, as `celvora` names it.
TCharacterSet ReadSet(const QString& path) {
    try {
        return core::ReadSetFile(path.toStdString(), kWindowReadWaitMs);
    } catch (const core::SetFileError& error) {
        throw core::SetFileError(CharDocument::BareName(path).toStdString() + ": " + error.what());
    }
}

}  // namespace

// Every slot empty, untitled; the mode stays, as New keeps the font mode.
void TfrmPixmora::newSet() {
    TCharacterSet empty;
    empty.mode = setDoc_->Mode();
    setDoc_->Load(empty, QString());
}

void TfrmPixmora::openSet() {
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Open LCD Character Set");
    options.fileName = QStringLiteral("*.lcdset");
    options.filter = kSetFilter;
    const std::optional<QString> chosen = platform::ExecuteOpenDialog(this, options);
    if (!chosen) return;
    TCharacterSet set;
    if (!platform::Guarded([&] { set = ReadSet(*chosen); })) return;
    setDoc_->Load(set, *chosen);
}

// The names inside the file are made from the name it is saved under.
bool TfrmPixmora::writeSet(const QString& fullPath) {
    if (!platform::Guarded([&] {
            const std::string text = core::EncodeSetFile(
                setDoc_->Value(), CharDocument::BareName(fullPath).toStdString());
            platform::WriteFileSafely(fullPath.toStdString(), text.data(), text.size(),
                                      kWindowWriteWaitMs);
        }))
        return false;
    setDoc_->MarkSaved(fullPath);
    return true;
}

bool TfrmPixmora::saveSet() {
    if (setDoc_->Name() == SetDocument::kUntitled) return saveSetAs();
    return writeSet(setDoc_->FilePath());
}

bool TfrmPixmora::saveSetAs() {
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Save LCD Character Set");
    options.fileName = setDoc_->Name();
    options.defaultExt = QStringLiteral("lcdset");
    options.filter = kSetFilter;
    options.overwritePrompt = true;
    const std::optional<QString> chosen = chooseSaveName(options, SetDocument::kUntitled);
    return chosen && writeSet(*chosen);
}
