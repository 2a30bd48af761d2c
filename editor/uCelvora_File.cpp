// The File menu: New, Open, Save, Save As, Exit, the save-changes prompt and the
// document's name and modified mark in the status bar.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "AppTitle.h"
#include "DefinitionFile.h"
#include "ErrorBox.h"
#include "Prompts.h"
#include "uCelvora.h"

namespace {

const QString kUntitled = QStringLiteral("Untitled.LCD");
const QString kModified = QStringLiteral("Modified");
const QString kFilter = QStringLiteral("LCD Character Definition (*.LCD)|*.LCD");

// The file name without its folder.
QString BareName(const QString& fullPath) {
#ifdef Q_OS_WIN
    const qsizetype cut =
        std::max(fullPath.lastIndexOf(QLatin1Char('/')), fullPath.lastIndexOf(QLatin1Char('\\')));
#else
    const qsizetype cut = fullPath.lastIndexOf(QLatin1Char('/'));
#endif
    return fullPath.mid(cut + 1);
}

}  // namespace

bool TfrmPixmora::IsModified() const {
    return StatusPanels[1]->text() == kModified;
}

QString TfrmPixmora::DocumentName() const {
    return StatusPanels[0]->text();
}

void TfrmPixmora::clearModified() {
    StatusPanels[1]->clear();
    mnuFileSave->setEnabled(false);
    tbSave->setEnabled(false);
}

void TfrmPixmora::setDocumentFile(const QString& fullPath) {
    StatusPanels[0]->setText(BareName(fullPath));
    documentFolder_ = QFileInfo(fullPath).absolutePath();
}

int TfrmPixmora::AskSaveChanges() {
    if (!IsModified()) return -1;
    QString name = DocumentName();
    if (name.isEmpty()) name = kUntitled;
    return platform::CurrentPrompts().MessageBox(
        this, QStringLiteral("Save changes to ") + name + QLatin1Char('?'),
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

void TfrmPixmora::NewDocument() {
    mnuEditClearClick();
    StatusPanels[0]->setText(kUntitled);
    documentFolder_.clear();
    clearModified();
}

void TfrmPixmora::mnuFileNewClick() {
    if (passSaveChanges()) NewDocument();
}

void TfrmPixmora::mnuFileOpenClick() {
    if (!passSaveChanges()) return;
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

    CurrentPattern = pattern;
    setDocumentFile(*chosen);
    clearModified();
    if (mode == FontMode::Font5x10) {
        rbFont5x10Click();
        rbFont5x10->setChecked(true);
    } else {
        rbFontNormClick();
        rbFontNorm->setChecked(true);
    }
    RefreshGrid();
    RefreshRowLabels();
    RefreshSourceLine();
    DrawPreviewChar(1, CurrentPattern);
    clearModified();
}

bool TfrmPixmora::writeDocument(const QString& fullPath) {
    if (!platform::Guarded([&] {
            WriteDefinitionFile(fullPath.toStdString(), CurrentPattern, CurrentFontMode());
        }))
        return false;
    setDocumentFile(fullPath);
    clearModified();
    return true;
}

// The document's own folder, not the working directory a dialog may have moved since.
bool TfrmPixmora::saveDocument() {
    const QString name = DocumentName();
    if (name == kUntitled) return saveDocumentAs();
    return writeDocument(documentFolder_.isEmpty() ? name : QDir(documentFolder_).filePath(name));
}

// "Untitled.LCD" stands for no file at all, so choosing that name asks again.
bool TfrmPixmora::saveDocumentAs() {
    QString proposed = DocumentName();
    for (;;) {
        platform::FileDialogOptions options;
        options.title = QStringLiteral("Save LCD Definition");
        options.fileName = proposed;
        options.defaultExt = QStringLiteral("LCD");
        options.filter = kFilter;
        options.overwritePrompt = true;
        const std::optional<QString> chosen = platform::ExecuteSaveDialog(this, options);
        if (!chosen) return false;
        proposed = BareName(*chosen);
        if (proposed != kUntitled) return writeDocument(*chosen);
    }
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
