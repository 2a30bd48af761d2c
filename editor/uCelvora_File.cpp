// The File menu: New, Open, Save, Save As, the recent files, Exit, and the save-changes
// prompt. The document owner runs them on the active document; the window shows the name
// and modified mark that document keeps.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "DocumentManager.h"
#include "uCelvora.h"

int TfrmPixmora::AskSaveChanges() {
    return documents_->AskSaveChanges(documents_->Active());
}

// The Clear command, then an untitled document with a fresh history.
void TfrmPixmora::NewDocument() {
    ownDoc_->Reset();
    RefreshDocumentName();
    RefreshModifiedMark();
}

void TfrmPixmora::mnuFileNewClick() {
    documents_->New();
}

void TfrmPixmora::mnuFileOpenClick() {
    documents_->Open();
}

void TfrmPixmora::mnuFileSaveClick() {
    documents_->Save();
}

void TfrmPixmora::mnuFileSaveAsClick() {
    documents_->SaveAs();
}

void TfrmPixmora::mnuFileExitClick() {
    close();
}

bool TfrmPixmora::FormCloseQuery() {
    return documents_->PassAll();
}

// "&1 battery.lcdset": the name alone, its folder in the hint; an ampersand in a name is
// shown, not taken for the mnemonic.
void TfrmPixmora::refreshRecentFiles() {
    const QStringList files = documents_->RecentFileList();
    for (QAction* item : mnuFileRecent) mnuFile->removeAction(item);
    mnuFile->removeAction(mnuFileSep2);
    for (int i = 0; i < int(mnuFileRecent.size()) && i < files.size(); ++i) {
        QAction* item = mnuFileRecent[i];
        const QString name = QFileInfo(files[i]).fileName();
        item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(name).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setData(files[i]);
        item->setStatusTip(files[i]);
        item->setToolTip(files[i]);
        mnuFile->insertAction(mnuFileExit, item);
    }
    if (!files.isEmpty()) mnuFile->insertAction(mnuFileExit, mnuFileSep2);
}
