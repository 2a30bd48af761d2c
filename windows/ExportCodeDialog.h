#pragma once
// Export Code: the set's slots in use as code in one of the notations of `celvora export`,
// byte for byte what `celvora export FILE.lcdset --format FORMAT --name NAME` prints for
// the same set saved as FILE (with Example, what --example adds); with Copy to the
// clipboard and Save... to a file. Under the format list, its library and what the code
// expects of it. Modeless: its owner hands it every change of the set (ShowSet) while it
// is open.
// The name is checked as the tool checks --name; while it cannot be used the view shows
// why and Copy and Save are off.
#include <QDialog>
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
    // fileName: the set's file name without its folder ("battery.lcdset").
    ExportCodeDialog(const TCharacterSet& set, const QString& fileName, QWidget* parent = nullptr);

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
    // file (a set saved under a new name).
    void ShowSet(const TCharacterSet& set, const QString& fileName);

private:
    void regenerate();
    void copyCode();
    void saveCode();

    TCharacterSet set_;
    QString fileName_;
    std::string code_;
};
