#include "uCelvora.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QUndoGroup>

#include "DotGrid.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "RecoveryStore.h"
#include "RomChoice.h"
#include "uVersionInfo.h"

TfrmPixmora::TfrmPixmora(QWidget* parent, RomChoice* rom)
    : QMainWindow(parent),
      rom_(rom ? rom : &RomChoice::Current()),
      doc_(new CharDocument(this)),
      ownDoc_(doc_),
      undoGroup_(new QUndoGroup(this)) {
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
    bindDocument(doc_);
    connect(rom_, &RomChoice::RomChanged, this, [this] {
        runGuarded(&TfrmPixmora::applyRom);
        if (shown_) completeMainKey();  // a choice made by the user, now stored
    });
    platform::Guarded([this] { FormCreate(); });
    // Watched from here on: the start-up edits are no unsaved work.
    recovery_ = new RecoveryStore(RecoveryStore::DefaultFolder(), this);
    recovery_->Watch(doc_);
}

// The document is one of the window's children and outlives this destructor's body: its
// history announces its end, which must not reach a window already half gone.
TfrmPixmora::~TfrmPixmora() {
    if (doc_) disconnect(doc_, nullptr, this, nullptr);
    // Deleting the children moves the focus; this window no longer follows it then.
    disconnect(qApp, &QApplication::focusChanged, this, &TfrmPixmora::followFocus);
}

void TfrmPixmora::AttachDialogs(std::function<TfrmAbout*()> about,
                                std::function<TfrmLoadChar*()> loadChar, TfrmTipOfTheDay* tips) {
    makeAbout_ = std::move(about);
    makeLoadChar_ = std::move(loadChar);
    frmTipOfTheDay_ = tips;
}

TfrmAbout* TfrmPixmora::aboutDialog() {
    if (!frmAbout_ && makeAbout_) frmAbout_ = makeAbout_();
    return frmAbout_;
}

TfrmLoadChar* TfrmPixmora::loadCharDialog() {
    if (!frmLoadChar_ && makeLoadChar_) frmLoadChar_ = makeLoadChar_();
    return frmLoadChar_;
}

void TfrmPixmora::runGuarded(void (TfrmPixmora::*handler)()) {
    platform::Guarded([this, handler] { (this->*handler)(); });
}

// The start-up sequence; every step relies on what the steps before it left. The
// document starts in 5 x 7 mode, so step 6 is that switch's steps.
void TfrmPixmora::FormCreate() {
    paintBlankPreviewBackground();
    for (int i = 0; i < 11; ++i) RowLabels[i] = lblLines[i];
    mnuEditPaste->setEnabled(false);
    tbPaste->setEnabled(false);
    mnuEditClearClick();
    NewDocument();
    applyFontMode();
    edtSourceLine->setCursorPosition(0);
    edtSourceLine->deselect();
    uVersionInfo::LoadVersionInfo();
    TipsShown = false;
    readWindowPosition();
}
