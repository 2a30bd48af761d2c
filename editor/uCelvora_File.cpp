// Placeholder bodies of the File menu; the real commands replace this file.
#include "uCelvora.h"

void TfrmPixmora::NewDocument() {}
void TfrmPixmora::mnuFileNewClick() {}
void TfrmPixmora::mnuFileOpenClick() {}
void TfrmPixmora::mnuFileSaveClick() {}
void TfrmPixmora::mnuFileSaveAsClick() {}
void TfrmPixmora::mnuFileExitClick() {}
void TfrmPixmora::clearModified() {}
int TfrmPixmora::AskSaveChanges() { return -1; }
bool TfrmPixmora::FormCloseQuery() { return true; }
bool TfrmPixmora::IsModified() const { return false; }
QString TfrmPixmora::DocumentName() const { return {}; }
bool TfrmPixmora::saveDocument() { return false; }
void TfrmPixmora::setDocumentFile(const QString&) {}
