// Edit > Character ROM...: the modeless chart of the ROM in use, and what a code picked in
// it does: typed into the Character Set's display text while that has the focus, else
// loaded into the editor as Load Character loads a glyph.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include "BesideOwner.h"
#include "CodeText.h"
#include "Document.h"
#include "DocumentManager.h"
#include "Reported.h"
#include "RomChoice.h"
#include "WindowPlacement.h"
#include "uCelvora.h"
#include "uCharacterRom.h"

// Built the first time it is asked for, so start-up does not pay for it; afterwards the
// same window is shown again where the user left it.
void TfrmPixmora::mnuEditCharRomClick() {
    if (!frmCharacterRom_) {
        frmCharacterRom_ = new TfrmCharacterRom(this, rom_);
        frmCharacterRom_->ShowCgramOf(activeDoc_);
        Connect(frmCharacterRom_, &TfrmCharacterRom::CodePicked, this,
                &TfrmPixmora::frmCharacterRomPick);
        const QScreen* screen = this->screen();
        if (platform::WindowsCanBePlaced() && screen)
            frmCharacterRom_->move(PlaceBeside(frameGeometry(), OuterSize(*frmCharacterRom_, *this),
                                               screen->availableGeometry()));
    }
    frmCharacterRom_->show();
    frmCharacterRom_->raise();
    frmCharacterRom_->activateWindow();
}

void TfrmPixmora::SetDisplayTextTarget(QWidget* text) {
    displayText_ = text;
    connect(qApp, &QApplication::focusChanged, this, &TfrmPixmora::followFocus,
            Qt::UniqueConnection);
}

void TfrmPixmora::followFocus(QWidget*, QWidget* now) {
    if (now && (!frmCharacterRom_ || now->window() != frmCharacterRom_))
        lastWorkWindow_ = now->window();
}

std::optional<TCharPattern> TfrmPixmora::glyphOfCode(int code) const {
    const std::optional<TCharacterSet> cgram = activeDoc_->Cgram();
    if (const auto slot = cgram ? CgramSlotOfCode(cgram->mode, code) : std::nullopt)
        return cgram->patterns[*slot];
    if (!RomDefines(rom_->Rom(), code)) return std::nullopt;  // a CGRAM code without a set
    return RomGlyph(rom_->Rom(), code);
}

bool TfrmPixmora::typeIntoDisplayText(int code) {
    QWidget* text = displayText_;
    if (!text || !text->isVisible() || lastWorkWindow_ != text->window() ||
        text->window()->focusWidget() != text)
        return false;
    const QString typed = QString::fromStdString(core::DisplayCodeText(code));
    if (auto* line = qobject_cast<QLineEdit*>(text))
        line->insert(typed);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(text))
        lines->insertPlainText(typed);
    else
        return false;
    return true;
}

// One undo step named as Load Character's, after the same prompt (none into a slot of a
// set, as for Load Character).
void TfrmPixmora::frmCharacterRomPick(int code) {
    if (typeIntoDisplayText(code)) return;
    const std::optional<TCharPattern> glyph = glyphOfCode(code);
    if (!glyph) {
        QApplication::beep();
        return;
    }
    if (!documents_->PassBeforeReplacingCharacter()) return;
    doc_->LoadCharacter(*glyph);
}
