#include "uCelvora.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QUndoGroup>

#include "DocumentManager.h"
#include "DotGrid.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "RecoveryStore.h"
#include "Reported.h"
#include "RomChoice.h"
#include "ScreensDocument.h"
#include "SetDocument.h"
#include "WindowPrompts.h"
#include "uVersionInfo.h"

TfrmPixmora::TfrmPixmora(QWidget* parent, RomChoice* rom)
    : QMainWindow(parent),
      rom_(rom ? rom : &RomChoice::Current()),
      ownDoc_(new CharDocument(this)),
      undoGroup_(new QUndoGroup(this)),
      prompts_(new WindowPrompts(this)) {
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
    watchDocument(ownDoc_);
    connect(rom_, &RomChoice::RomChanged, this, [this] {
        platform::Guarded([this] { applyRom(); });
        if (firstShown_) completeMainKey();  // a choice made by the user, now stored
    });
    platform::Guarded([this] { FormCreate(); });
    // Owned from here on: the start-up edits are no unsaved work.
    documents_ = new DocumentManager(ownDoc_, prompts_, RecoveryStore::DefaultFolder(), this);
    connect(documents_, &DocumentManager::activeChanged, this, &TfrmPixmora::showDocument);
    connect(documents_->Recovery(), &RecoveryStore::writeFailed, this, [this](const QString& why) {
        sayOnce(QStringLiteral("Unsaved work is not kept for recovery"),
                QStringLiteral("The recovery file could not be written: ") + why);
    });
    documents_->SetOpener(SetDocument::kKind, [this] { return openCharacterSet(); });
    documents_->SetOpener(ScreensDocument::kKind, [this] { return openScreens(); });
}

// The documents are the window's children and outlive this destructor's body: their
// histories announce their end, which must not reach a window already half gone.
TfrmPixmora::~TfrmPixmora() {
    for (const QMetaObject::Connection& c : activeConnections_ + characterConnections_)
        disconnect(c);
    if (documents_) disconnect(documents_, nullptr, this, nullptr);
    // Deleting the children moves the focus; this window no longer follows it then.
    disconnect(qApp, &QApplication::focusChanged, this, &TfrmPixmora::followFocus);
    delete prompts_;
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
