/*
 * Turns a FileChoice into the platform's dialog options, runs the dialog and remembers the folder
 * of a confirmed file. WindowPrompts passes its questions on to these same functions, with its own
 * parent.
 */
#include "WindowPrompts.h"

#include <QFileInfo>

#include "AppTitle.h"
#include "Prompts.h"
#include "RecentFiles.h"

namespace {

platform::FileDialogOptions OptionsOf(const FileChoice& choice) {
    platform::FileDialogOptions options;
    options.title = choice.title;
    options.fileName = choice.fileName;
    options.filter = choice.filter;
    options.defaultExt = choice.defaultExt;
    options.overwritePrompt = choice.overwritePrompt;
    // Folders are kept by dialog title, so two choices with the same title share one. A folder
    // given in the choice wins over the remembered one.
    options.folder = choice.folder.isEmpty() ? LastFolder(choice.title) : choice.folder;
    return options;
}

// A cancelled dialog leaves the remembered folder alone. A confirmed one updates it even if the
// choice named its own folder.
std::optional<QString> Remembered(const FileChoice& choice, std::optional<QString> chosen) {
    if (chosen) RememberFolder(choice.title, QFileInfo(*chosen).absolutePath());
    return chosen;
}

}  // namespace

std::optional<QString> ChooseFileToOpen(QWidget* parent, const FileChoice& choice) {
    return Remembered(choice, platform::ExecuteOpenDialog(parent, OptionsOf(choice)));
}

std::optional<QString> ChooseFileToSave(QWidget* parent, const FileChoice& choice) {
    return Remembered(choice, platform::ExecuteSaveDialog(parent, OptionsOf(choice)));
}

int WindowPrompts::Ask(const QString& text, bool withCancel) {
    // The button set and the question icon are flags combined into one value.
    const int buttons = withCancel ? platform::MB_YESNOCANCEL : platform::MB_YESNO;
    return platform::CurrentPrompts().MessageBox(parent_, text, platform::ApplicationTitle(),
                                                 buttons | platform::MB_ICONQUESTION);
}

std::optional<QString> WindowPrompts::ChooseOpen(const FileChoice& choice) {
    return ChooseFileToOpen(parent_, choice);
}

std::optional<QString> WindowPrompts::ChooseSave(const FileChoice& choice) {
    return ChooseFileToSave(parent_, choice);
}
