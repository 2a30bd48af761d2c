// The Edit menu and the arrow keys: each edit is one step of the document's history; the
// document then tells the window what to redraw.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolButton>
#include <stdexcept>
#include <string>

#include "ClipboardText.h"
#include "ImportParser.h"
#include "uCelvora.h"

// Copy is no edit: the pattern and the modified mark stay as they are.
void TfrmPixmora::mnuEditCopyClick() {
    CopyBuffer = doc_->Pattern();
    mnuEditPaste->setEnabled(true);
    tbPaste->setEnabled(true);
    edtSourceLine->selectAll();
    edtSourceLine->copy();
    edtSourceLine->setCursorPosition(0);
    edtSourceLine->deselect();
}

void TfrmPixmora::mnuEditPasteClick() {
    doc_->Paste(CopyBuffer);
}

// The clipboard's text read as `celvora import` reads it; text it cannot read fails with
// the tool's message and changes nothing. The count of values gives the mode, as for the
// tool; a slot of a set keeps the set's mode, as the tool's --mode would. A new mode is part
// of the step: undoing it brings the old mode back. The clipboard is waited for a short while
// only, and a text over the tool's bound is refused unread.
namespace {
constexpr int kClipboardWaitMs = 800;  // an owner that has not answered by then never will
}  // namespace

void TfrmPixmora::mnuEditPasteDefClick() {
    const platform::ClipboardText clip =
        platform::ReadClipboardText(kClipboardWaitMs, core::kMaxDefinitionText);
    using Status = platform::ClipboardText::Status;
    if (clip.status == Status::NoAnswer) throw std::runtime_error("the clipboard did not answer");
    if (clip.status == Status::NoText) throw std::runtime_error("the clipboard holds no text");
    if (clip.status == Status::TooLarge)
        throw std::runtime_error("the clipboard's text is larger than " +
                                 std::to_string(core::kMaxDefinitionText >> 20) + " MiB");
    const std::string text = clip.text.toStdString();
    const core::ImportResult result = core::ParseDefinition(text, activeDoc_->ImposedMode());
    doc_->ReplacePattern(result.pattern, QStringLiteral("Paste Definition"), result.mode);
}

void TfrmPixmora::mnuEditClearClick() {
    doc_->Apply(PatternEdit::Clear);
}

void TfrmPixmora::mnuEditFillClick() {
    doc_->Apply(PatternEdit::Fill);
}

void TfrmPixmora::mnuEditInvertClick() {
    doc_->Apply(PatternEdit::Invert);
}

void TfrmPixmora::mnuEditMirrorClick() {
    doc_->Apply(PatternEdit::Mirror);
}

void TfrmPixmora::mnuEditFlipClick() {
    doc_->Apply(PatternEdit::Flip);
}

// The modifiers are ignored: Shift or Ctrl with an arrow rotates the same way.
bool TfrmPixmora::FormKeyDown(int key, Qt::KeyboardModifiers) {
    switch (key) {
        case Qt::Key_Left:
            doc_->Apply(PatternEdit::ScrollLeft);
            return true;
        case Qt::Key_Up:
            doc_->Apply(PatternEdit::ScrollUp);
            return true;
        case Qt::Key_Right:
            doc_->Apply(PatternEdit::ScrollRight);
            return true;
        case Qt::Key_Down:
            doc_->Apply(PatternEdit::ScrollDown);
            return true;
        default:
            return false;
    }
}
