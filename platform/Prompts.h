#pragma once
// Message boxes and file dialogs behind one small interface, so tests can answer them.
#include <QString>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace platform {

// Message-box flags and answers with the values of the Windows API.
constexpr int MB_YESNOCANCEL = 3;
constexpr int MB_YESNO = 4;
constexpr int MB_ICONQUESTION = 32;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct FileDialogOptions {
    QString title;
    QString fileName;    // initial name, or a pattern such as "*.LCD"
    QString filter;      // "Description|*.EXT", as the Windows dialogs take it
    QString defaultExt;  // added to a name typed without an extension
    bool overwritePrompt = false;
    QString folder;  // where the dialog starts; empty: the working directory
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // Returns IDYES, IDNO or IDCANCEL (or IDOK = 1 for an OK box).
    virtual int MessageBox(QWidget* parent, const QString& text, const QString& caption,
                           int flags) = 0;
    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> OpenFile(QWidget* parent, const FileDialogOptions& options) = 0;
    virtual std::optional<QString> SaveFile(QWidget* parent, const FileDialogOptions& options) = 0;
};

// The prompts in use: Qt's standard dialogs unless a test installed its own.
Prompts& CurrentPrompts();
void SetPrompts(Prompts* prompts);  // nullptr restores the standard dialogs

// Runs the dialog through CurrentPrompts(); a confirmed choice moves the working
// directory to the chosen file's folder, as the Windows dialogs do.
std::optional<QString> ExecuteOpenDialog(QWidget* parent, const FileDialogOptions& options);
std::optional<QString> ExecuteSaveDialog(QWidget* parent, const FileDialogOptions& options);

// The standard message box for MessageBox's arguments, not yet shown: its buttons, default
// and escape button, and an icon that screen readers can name.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text,
                                            const QString& caption, int flags);
// Gives the box's icon the accessible name of its kind ("Question", "Error"); a box whose
// icon is set later needs it again.
void NameMessageBoxIcon(QMessageBox& box);

// "Description|*.EXT" -> "Description (*.EXT)" as Qt's dialogs show it.
QString QtFilterFromWindows(const QString& filter);

}  // namespace platform
