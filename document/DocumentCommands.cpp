#include "DocumentCommands.h"

PatternCommand::PatternCommand(CharDocument* document, const QString& text, PatternChange how,
                               const TCharPattern& before, const TCharPattern& after)
    : QUndoCommand(text), document_(document), how_(how), before_(before), after_(after) {}

void PatternCommand::redo() {
    if (modes_) document_->setModeFromHistory(modes_->second);
    document_->setPatternFromHistory(after_, how_);
}

void PatternCommand::undo() {
    if (modes_) document_->setModeFromHistory(modes_->first);
    document_->setPatternFromHistory(before_, how_);
}

DotStrokeCommand::DotStrokeCommand(CharDocument* document, int stroke, int row, int bit, bool lit)
    : QUndoCommand(lit ? QStringLiteral("Draw") : QStringLiteral("Erase")),
      document_(document),
      stroke_(stroke),
      lit_(lit),
      dots_{{row, bit, document->IsLit(row, bit)}} {}

bool DotStrokeCommand::mergeWith(const QUndoCommand* other) {
    const auto* more = static_cast<const DotStrokeCommand*>(other);
    if (more->stroke_ != stroke_) return false;
    dots_.insert(dots_.end(), more->dots_.begin(), more->dots_.end());
    return true;
}

void DotStrokeCommand::redo() {
    for (const Dot& dot : dots_) document_->setDotFromHistory(dot.row, dot.bit, lit_);
}

// Backwards, so a dot met twice ends as it was before the first time.
void DotStrokeCommand::undo() {
    for (auto dot = dots_.rbegin(); dot != dots_.rend(); ++dot)
        document_->setDotFromHistory(dot->row, dot->bit, dot->before);
}
