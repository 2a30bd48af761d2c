#pragma once
// Export Code: a document as code in one of the notations of `celvora export`, byte for
// byte what `celvora export FILE --format FORMAT --name NAME` prints for the same document
// saved as FILE; with Copy to the clipboard and Save... to a file. For a set, its slots in
// use in every format; for a screens project, the formats of its screens, following the
// project while the dialog is open (Regenerate).
// The name is checked as the tool checks --name; while it cannot be used, or the document
// cannot be exported as it is, the view shows why and Copy and Save are off.
#include <QDialog>
#include <functional>
#include <span>
#include <string>

#include "CharacterSet.h"
#include "ExportFormats.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ExportCodeDialog : public QDialog {
    Q_OBJECT
public:
    // The code of one format under one name; throws what makes it impossible, with the
    // tool's message.
    using CodeSource = std::function<std::string(core::ExportFormat, const std::string& name)>;

    // fileName: the set's file name without its folder ("battery.lcdset").
    ExportCodeDialog(const TCharacterSet& set, const QString& fileName, QWidget* parent = nullptr);
    // formats in the order the box lists them; name: what the identifier field starts with.
    ExportCodeDialog(std::span<const core::ExportFormat> formats, CodeSource source,
                     const QString& name, QWidget* parent = nullptr);

    QComboBox* cboFormat = nullptr;  // Arduino first, the others as `celvora export` lists them
    QLineEdit* edtName = nullptr;
    QLabel* lblNameProblem = nullptr;
    QPlainTextEdit* txtCode = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    core::ExportFormat Format() const;
    void SelectFormat(core::ExportFormat format);
    // The code on show; empty while the name cannot be used.
    const std::string& Code() const { return code_; }

    // The name the identifier field starts with: the file's base name made an identifier.
    static QString DefaultName(const QString& fileName);

    // The code again, from what the source gives now.
    void Regenerate();
    // The same for an edit of the document: Code() at once, the view once the program is idle.
    void Follow();

private:
    void generate();
    void showCode();
    void copyCode();
    void saveCode();

    CodeSource source_;
    std::string code_;
    bool viewPending_ = false;
};
