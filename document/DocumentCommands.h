#pragma once
// The steps of a document's history. The text of each is what the Undo and Redo items
// name ("Undo Invert").
#include <QUndoCommand>
#include <optional>
#include <utility>
#include <vector>

#include "ChangeValue.h"
#include "CharDocument.h"

// A whole-pattern edit: the pattern before and after it.
class PatternCommand : public QUndoCommand {
public:
    PatternCommand(CharDocument* document, const QString& text, PatternChange how,
                   const TCharPattern& before, const TCharPattern& after);
    // The step switches the mode too (Paste Definition of a character in another mode).
    void SetModes(FontMode before, FontMode after) { modes_ = {before, after}; }
    void redo() override;
    void undo() override;

private:
    CharDocument* document_;
    PatternChange how_;
    TCharPattern before_, after_;
    std::optional<std::pair<FontMode, FontMode>> modes_;
};

// Dots given one value by one stroke of the mouse (or one key press): "Draw" when they
// are lit, "Erase" when they are cleared. The dots of one stroke merge into one step.
class DotStrokeCommand : public QUndoCommand {
public:
    DotStrokeCommand(CharDocument* document, int stroke, int row, int bit, bool lit);
    int id() const override { return kMergeStroke; }
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

private:
    struct Dot {
        int row, bit;
        bool before;
    };
    CharDocument* document_;
    int stroke_;
    bool lit_;
    std::vector<Dot> dots_;
};
