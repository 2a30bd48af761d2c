#pragma once
// What the File commands ask the user. The program answers through its message boxes and
// file dialogs (windows/WindowPrompts.h); tests answer from a script.
#include <QString>
#include <optional>

struct FileChoice {
    QString title;
    QString fileName;    // the name proposed, or a pattern such as "*.LCD"
    QString filter;      // "Description|*.EXT"
    QString defaultExt;  // added to a name typed without an extension
    bool overwritePrompt = false;
    QString folder;  // where the dialog starts; empty: where this dialog was last confirmed
};

class DocumentPrompts {
public:
    // The answers, numbered as the Windows message boxes number them; kNothingToSave is the
    // save-changes prompt's answer when it asks nothing.
    enum Answer { kNothingToSave = -1, kCancel = 2, kYes = 6, kNo = 7 };

    virtual ~DocumentPrompts() = default;
    // A question with the application's title and the question icon: Yes, No (and Cancel).
    virtual int Ask(const QString& text, bool withCancel) = 0;
    // The chosen full path, or nothing when the user cancelled. A confirmed choice moves the
    // working directory to the file's folder.
    virtual std::optional<QString> ChooseOpen(const FileChoice& choice) = 0;
    virtual std::optional<QString> ChooseSave(const FileChoice& choice) = 0;
};
