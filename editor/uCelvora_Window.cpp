// The window's own events: focus at first show, the automatic Tip of the Day after a
// paint, the arrow keys before the focused control, closing, and the stored position.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>

#include "DocumentManager.h"
#include "DotGrid.h"
#include "ErrorBox.h"
#include "RecoveryStore.h"
#include "Registry.h"
#include "SetDocument.h"
#include "SettingsKeys.h"
#include "WindowPlacement.h"
#include "uCelvora.h"
#include "uCharacterSet.h"
#include "uHtmlHelpAPI.h"
#include "uScreens.h"
#include "uTipoftheDay.h"

// Stored as the outer frame's top-left corner, as move() and pos() take it. A position
// from which the window could not be reached on any screen is no position.
void TfrmPixmora::readWindowPosition() {
    if (!platform::WindowsCanBePlaced()) return;
    const auto place = [this](QPoint topLeft) {
        if (platform::IsReachable(topLeft, frameGeometry().size())) move(topLeft);
    };
    platform::Guarded([&] {
        platform::TRegistry registry;
        if (!registry.OpenKey(settings::kMainKey, false)) return;
        const int top = registry.ReadInteger(settings::kTop);
        int left = 0;
        try {
            left = registry.ReadInteger(settings::kLeft);
        } catch (...) {
            place(QPoint(x(), top));  // the stored top edge, the system's left edge
            throw;
        }
        place(QPoint(left, top));
    });
}

void TfrmPixmora::writeWindowPosition() {
    if (!platform::WindowsCanBePlaced()) return;
    platform::Guarded([this] {
        platform::TRegistry registry;
        registry.BeginWrites();  // the key, Top and Left in one piece
        registry.OpenKey(settings::kMainKey, true);
        registry.WriteInteger(settings::kTop, y());
        registry.WriteInteger(settings::kLeft, x());
        registry.CommitWrites();
    });
}

// The ROM choice is stored in the Main key as soon as it is made. Without the window's
// position beside it, a run that ends before its window closes (killed, a crash) would
// leave a Main key whose position cannot be read at the next start: the position goes
// in with it.
void TfrmPixmora::completeMainKey() {
    if (!platform::WindowsCanBePlaced()) return;
    bool complete = true;
    platform::Guarded([&] {
        platform::TRegistry registry;
        complete = !registry.OpenKey(settings::kMainKey, false) ||
                   (registry.ValueExists(settings::kTop) && registry.ValueExists(settings::kLeft));
    });
    if (!complete) writeWindowPosition();
}

void TfrmPixmora::FormShow() {
    rbFontNorm->setFocus(Qt::ActiveWindowFocusReason);
}

// The Tips key is read at the first paint only: the key changes only as the program
// ends, so a later paint would find what the first found, at the cost of a read of the
// settings file; and TipsShown keeps the showing to one. A broken value is reported once.
void TfrmPixmora::FormPaint() {
    if (tipsKeyRead_) return;
    tipsKeyRead_ = true;
    bool showTips = false;
    try {
        platform::TRegistry registry;
        if (!registry.OpenKey(settings::kTipsKey, false)) return;
        showTips = registry.ReadInteger(settings::kShowOnStartup) != 0;
    } catch (const std::exception& error) {
        platform::ReportException(error);
        return;
    }
    if (!showTips || TipsShown || !frmTipOfTheDay_) return;
    TipsShown = true;
    frmTipOfTheDay_->show();
    frmTipOfTheDay_->raise();
    frmTipOfTheDay_->activateWindow();
}

// The program ends normally: nothing is left to restore at the next start.
void TfrmPixmora::FormClose() {
    platform::Guarded([] { CloseAllHelp(); });
    writeWindowPosition();
    // Qt closes the remaining windows as the program quits: the set window then goes
    // without asking, and stays stored as open.
    if (frmCharacterSet_ && documents_->Find(SetDocument::kKind))
        platform::Guarded([this] { frmCharacterSet_->EndWithProgram(); });
    if (frmScreens_) frmScreens_->EndWithProgram();
    documents_->Recovery()->Discard();
}

void TfrmPixmora::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (firstShown_) return;
    firstShown_ = true;
    centralWidget()->installEventFilter(this);
    rbFontNorm->installEventFilter(this);
    rbFont5x10->installEventFilter(this);
    qApp->installEventFilter(this);
    platform::Guarded([this] { FormShow(); });
    // Open again if it was open as the program ended, beside the window now on show.
    platform::Guarded([this] {
        if (TfrmCharacterSet::WasOpenAtExit()) openCharacterSet();
    });
}

void TfrmPixmora::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    platform::Guarded([&] { canClose = FormCloseQuery(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// A key press is offered first to the focused control (or the window when nothing has
// the focus); when that control ignores it, Qt offers the same event to its parents.
// The grid takes its own keys: there the arrows walk the dot cursor.
bool TfrmPixmora::isKeyForThisWindow(QObject* receiver) const {
    QWidget* focus = focusWidget();
    if (focus == menuBar() || focus == grdDots) return false;  // Alt: the arrows walk the menus
    return receiver == (focus ? static_cast<QObject*>(focus) : this);
}

// Paint checks run after the paint, from the event loop, so that a shown dialog or an
// error box never opens inside a paint event; a burst of paints makes one check. The
// first one also offers what a crashed copy left, once the window is on show.
void TfrmPixmora::queueTipsCheck() {
    if (tipsCheckQueued_) return;
    tipsCheckQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            tipsCheckQueued_ = false;
            FormPaint();
            if (!recoveryOffered_) {
                recoveryOffered_ = true;
                platform::Guarded([this] { documents_->OfferRecovery(); });
            }
        },
        Qt::QueuedConnection);
}

bool TfrmPixmora::eventFilter(QObject* watched, QEvent* event) {
    // The source line's own Ctrl+C copies what is selected there; with nothing selected,
    // the key is left to Copy.
    if (event->type() == QEvent::ShortcutOverride && watched == edtSourceLine &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        !edtSourceLine->hasSelectedText())
        return true;
    if (event->type() == QEvent::KeyPress && isKeyForThisWindow(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // On the font buttons the arrows choose the font, as in any group of radio
        // buttons (one Tab stop, the chosen button); everywhere else they rotate.
        const bool fontButton = watched == rbFontNorm || watched == rbFont5x10;
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                           key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (fontButton && arrow) {
            // Right and Down forward, Left and Up back, as the platform's radio groups do.
            const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
            QRadioButton* next = forward ? rbFont5x10 : rbFontNorm;
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            if (!next->isChecked()) next->click();
            return true;
        }
        platform::Guarded([&] { FormKeyDown(key->key(), key->modifiers()); });
        return false;
    }
    if (watched == centralWidget() && event->type() == QEvent::Paint) queueTipsCheck();
    return QMainWindow::eventFilter(watched, event);
}

// Lit dots take their colour from the palette's button face, so a new palette recolours them.
void TfrmPixmora::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && grdDots) RefreshGrid();  // once the cells exist
}

// Beside the status panels, which keep what they show; read whole as the note's description.
void TfrmPixmora::sayOnce(const QString& what, const QString& detail) {
    if (!lblStatusNote->text().isEmpty()) return;
    lblStatusNote->setText(what);
    lblStatusNote->setToolTip(detail);
    lblStatusNote->setAccessibleDescription(detail);
    lblStatusNote->show();
}
