// Placeholder bodies so the skeleton links; the real window replaces this file.
#include "uCelvora.h"

#include <QCloseEvent>
#include <QLabel>

TfrmPixmora::TfrmPixmora(QWidget* parent) : QMainWindow(parent) { setWindowTitle(QStringLiteral("Celvora")); resize(441, 418); }
TfrmPixmora::~TfrmPixmora() = default;
void TfrmPixmora::AttachDialogs(TfrmAbout* a, TfrmLoadChar* l, TfrmTipOfTheDay* t) { frmAbout_ = a; frmLoadChar_ = l; frmTipOfTheDay_ = t; }
void TfrmPixmora::MarkModified() {}
void TfrmPixmora::RefreshGrid() {}
void TfrmPixmora::RefreshRowLabels() {}
void TfrmPixmora::RefreshSourceLine() {}
void TfrmPixmora::mnuEditCopyClick() {}
void TfrmPixmora::mnuEditPasteClick() {}
void TfrmPixmora::mnuEditClearClick() {}
void TfrmPixmora::mnuEditFillClick() {}
void TfrmPixmora::mnuEditInvertClick() {}
void TfrmPixmora::mnuEditMirrorClick() {}
void TfrmPixmora::mnuEditFlipClick() {}
void TfrmPixmora::mnuHelpTODClick() {}
void TfrmPixmora::mnuHelpContentsClick() {}
void TfrmPixmora::mnuHelpVarnelloClick() {}
void TfrmPixmora::mnuHelpEmailClick() {}
void TfrmPixmora::mnuHelpAboutClick() {}
void TfrmPixmora::tbNewClick() {}
void TfrmPixmora::tbOpenClick() {}
void TfrmPixmora::tbSaveClick() {}
void TfrmPixmora::tbCopyClick() {}
void TfrmPixmora::tbPasteClick() {}
void TfrmPixmora::tbClearClick() {}
void TfrmPixmora::tbFillClick() {}
void TfrmPixmora::tbInvertClick() {}
void TfrmPixmora::tbMirrorClick() {}
void TfrmPixmora::tbFlipClick() {}
void TfrmPixmora::tbHelpClick() {}
void TfrmPixmora::rbFontNormClick() {}
void TfrmPixmora::rbFont5x10Click() {}
void TfrmPixmora::FormCreate() {}
void TfrmPixmora::FormShow() {}
void TfrmPixmora::FormPaint() {}
void TfrmPixmora::FormClose() {}
void TfrmPixmora::buildMenus() {}
void TfrmPixmora::buildToolBar() {}
void TfrmPixmora::buildClientArea() {}
void TfrmPixmora::buildPreviewGroup() {}
void TfrmPixmora::readWindowPosition() {}
void TfrmPixmora::writeWindowPosition() {}
void TfrmPixmora::afterEditRefresh() {}
void TfrmPixmora::Shape1MouseDown(platform::TShape*, Qt::MouseButton) {}
void TfrmPixmora::updnLeadClick(platform::UDBtnType) {}
void TfrmPixmora::updnFollowClick(platform::UDBtnType) {}
void TfrmPixmora::DrawPreviewPixel(int, int, int, bool) {}
void TfrmPixmora::DrawPreviewChar(int, TCharPattern) {}
bool TfrmPixmora::FormKeyDown(int, Qt::KeyboardModifiers) { return false; }
bool TfrmPixmora::Is5x10() const { return false; }
FontMode TfrmPixmora::CurrentFontMode() const { return FontMode::Font5x7; }
void TfrmPixmora::showEvent(QShowEvent* e) { QMainWindow::showEvent(e); }
void TfrmPixmora::closeEvent(QCloseEvent* e) { e->accept(); }
bool TfrmPixmora::eventFilter(QObject* w, QEvent* e) { return QMainWindow::eventFilter(w, e); }
