#include "BigFontDocument.h"

#include <QUndoCommand>

namespace {

// A step that changed the font: the whole font before and after it (a big font is small).
class BigFontCommand : public QUndoCommand {
public:
    BigFontCommand(BigFontDocument* document, const QString& text, TBigFont before, TBigFont after,
                   bool done)
        : QUndoCommand(text),
          document_(document),
          before_(std::move(before)),
          after_(std::move(after)),
          done_(done) {}
    void redo() override {
        if (done_) {  // the stroke drew as it went
            done_ = false;
            return;
        }
        document_->Restore(after_);
    }
    void undo() override { document_->Restore(before_); }

private:
    BigFontDocument* document_;
    TBigFont before_, after_;
    bool done_;
};

}  // namespace

BigFontDocument::BigFontDocument(QObject* parent) : QObject(parent) {}

void BigFontDocument::SetFont(const TBigFont& font, RomCode rom, int budget) {
    history_.clear();
    stroking_ = false;
    font_ = font;
    rom_ = rom;
    budget_ = budget;
    current_ = font_.glyphs.empty() ? -1 : 0;
    emit dotsChanged();
    emit currentChanged(current_);
}

void BigFontDocument::ShareHistory(QUndoStack* history, Commit commit) {
    shared_ = history;
    commit_ = std::move(commit);
}

void BigFontDocument::Show(const TBigFont& font, RomCode rom, int budget) {
    stroking_ = false;
    const bool same = font.name == font_.name && font.size == font_.size &&
                      font.glyphs.size() == font_.glyphs.size();
    font_ = font;
    rom_ = rom;
    budget_ = budget;
    const int was = current_;
    if (!same || current_ < 0) current_ = font_.glyphs.empty() ? -1 : 0;
    emit dotsChanged();
    if (current_ != was || !same) emit currentChanged(current_);
}

void BigFontDocument::SetCurrent(int glyph) {
    if (glyph < -1 || glyph >= static_cast<int>(font_.glyphs.size()) || glyph == current_) return;
    if (stroking_) EndStroke();
    current_ = glyph;
    emit currentChanged(current_);
}

bool BigFontDocument::IsLit(int x, int y) const {
    if (current_ < 0 || x < 0 || y < 0 || x >= font_.size.DotColumns() || y >= font_.size.DotRows())
        return false;
    return BigDot(font_.glyphs[static_cast<std::size_t>(current_)].dots, font_.size, x, y);
}

void BigFontDocument::BeginStroke(bool lit) {
    if (current_ < 0) return;
    if (stroking_) EndStroke();
    stroking_ = true;
    strokeLit_ = lit;
    beforeStroke_ = font_;
}

void BigFontDocument::StrokeDot(int x, int y) {
    if (!stroking_ || x < 0 || y < 0 || x >= font_.size.DotColumns() || y >= font_.size.DotRows() ||
        IsLit(x, y) == strokeLit_)
        return;
    SetBigDot(font_.glyphs[static_cast<std::size_t>(current_)].dots, font_.size, x, y, strokeLit_);
    emit dotsChanged();
}

void BigFontDocument::EndStroke() {
    if (!stroking_) return;
    stroking_ = false;
    if (font_ == beforeStroke_) return;
    if (commit_) return commit_(strokeLit_ ? tr("Draw") : tr("Erase"), font_);
    history_.push(new BigFontCommand(this, strokeLit_ ? tr("Draw") : tr("Erase"),
                                     std::move(beforeStroke_), font_, true));
}

void BigFontDocument::ToggleDot(int x, int y) {
    if (current_ < 0 || x < 0 || y < 0 || x >= font_.size.DotColumns() || y >= font_.size.DotRows())
        return;
    BeginStroke(!IsLit(x, y));
    StrokeDot(x, y);
    EndStroke();
}

int BigFontDocument::PatternsInUse() const {
    return static_cast<int>(core::SplitBigFont(font_, rom_).patterns.size());
}

core::BigFontFit BigFontDocument::Fit() const {
    return core::FitBigFont(font_, budget_, rom_);
}

void BigFontDocument::ApplyFit(const core::BigFontFit& fit) {
    if (stroking_) EndStroke();
    if (fit.fitted == font_) return;
    if (commit_) return commit_(tr("Fit to Eight"), fit.fitted);
    const TBigFont before = font_;
    history_.push(new BigFontCommand(this, tr("Fit to Eight"), before, fit.fitted, false));
}

void BigFontDocument::Restore(const TBigFont& font) {
    font_ = font;
    if (current_ >= static_cast<int>(font_.glyphs.size()))
        current_ = static_cast<int>(font_.glyphs.size()) - 1;
    emit dotsChanged();
}
