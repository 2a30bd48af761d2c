#include "uCelvora.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "ErrorBox.h"
#include "Fonts.h"
#include "uVersionInfo.h"

TfrmPixmora::TfrmPixmora(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmPixmora"));
    setWindowTitle(QStringLiteral("Celvora"));
    // Fixed single border: system menu, minimise and close, never maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(platform::UiFont());
    buildMenus();
    buildClientArea();
    buildToolBar();
    buildPreviewGroup();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The final size before anything is shown: a resize at the first show would make
    // the window system take a stored frame position for the client area's.
    ensurePolished();
    layout()->activate();
    platform::Guarded([this] { FormCreate(); });
}

TfrmPixmora::~TfrmPixmora() = default;

void TfrmPixmora::AttachDialogs(TfrmAbout* about, TfrmLoadChar* loadChar, TfrmTipOfTheDay* tips) {
    frmAbout_ = about;
    frmLoadChar_ = loadChar;
    frmTipOfTheDay_ = tips;
}

void TfrmPixmora::runGuarded(void (TfrmPixmora::*handler)()) {
    platform::Guarded([this, handler] { (this->*handler)(); });
}

// The start-up sequence; every step relies on what the steps before it left.
void TfrmPixmora::FormCreate() {
    paintBlankPreviewBackground();
    for (int i = 0; i < 11; ++i) RowLabels[i] = lblLines[i];
    mnuEditPaste->setEnabled(false);
    tbPaste->setEnabled(false);
    mnuEditClearClick();
    NewDocument();
    rbFontNormClick();
    edtSourceLine->setCursorPosition(0);
    edtSourceLine->deselect();
    uVersionInfo::LoadVersionInfo();
    TipsShown = false;
    readWindowPosition();
}

void TfrmPixmora::MarkModified() {
    StatusPanels[1]->setText(QStringLiteral("Modified"));
    mnuFileSave->setEnabled(true);
    tbSave->setEnabled(true);
}

bool TfrmPixmora::Is5x10() const {
    return rbFont5x10->isChecked();
}

FontMode TfrmPixmora::CurrentFontMode() const {
    return Is5x10() ? FontMode::Font5x10 : FontMode::Font5x7;
}
