#pragma once
// Export Code: a document as code in one of the notations of `celvora export`, byte for
// byte what `celvora export FILE --format FORMAT --name NAME` prints for the same document
// saved as FILE (with Example, what --example adds); with Copy to the clipboard and Save...
// to a file. Under the format list, its library and what the code expects of it. For a set,
// its slots in use in every format; for a screens project, the formats of its screens.
// Modeless: it follows the document while it is open (ShowSet for a set, Regenerate for a
// source that reads its document itself).
// The name is checked as the tool checks --name; while it cannot be used, or the document
// cannot be exported as it is, the view shows why and Copy and Save are off.
#include <QDialog>
#include <functional>
#include <span>
#include <string>

#include "CharacterSet.h"
#include "ExportFormats.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ExportCodeDialog : public QDialog {
    Q_OBJECT
public:
    // The code of one format under one name, as a whole program around it when example is
    // set; throws what makes it impossible, with the tool's message.
    using CodeSource =
        std::function<std::string(core::ExportFormat, const std::string& name, bool example)>;
    // Whether a format has such a program (Example is off for the others).
    using ExampleTest = std::function<bool(core::ExportFormat)>;

    // fileName: the set's file name without its folder ("battery.lcdset").
    ExportCodeDialog(const TCharacterSet& set, const QString& fileName, QWidget* parent = nullptr);
    // formats in the order the box lists them; name: what the identifier field starts with.
    ExportCodeDialog(std::span<const core::ExportFormat> formats, CodeSource source,
                     ExampleTest hasExample, const QString& name, QWidget* parent = nullptr);

    QComboBox* cboFormat = nullptr;   // Arduino first, the others as `celvora export` lists them
    QLabel* lblLibrary = nullptr;     // the format's library and what the code expects
    QCheckBox* chkExample = nullptr;  // a whole program around the code (--example)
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

    // The set as it is now, the code following it; a name left as the file's follows the
    // file (a set saved under a new name). For the set's dialog only.
    void ShowSet(const TCharacterSet& set, const QString& fileName);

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
    ExampleTest hasExample_;
    TCharacterSet set_;  // the set's dialog: what its source reads
    QString fileName_;
    std::string code_;
    bool viewPending_ = false;
};
