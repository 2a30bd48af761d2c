#pragma once
// A big font being edited: its glyphs' dots, the glyph on show, the custom characters it
// may use, and the history of its edits. A stroke of the mouse across the glyph's cells is
// one step ("Draw" or "Erase"), and so is applying Fit to Eight ("Fit to Eight").
#include <QObject>
#include <QUndoStack>
#include <functional>

#include "BigFontFit.h"

class BigFontDocument : public QObject {
    Q_OBJECT
public:
    explicit BigFontDocument(QObject* parent = nullptr);

    // The font to edit, the ROM it is shown with and the custom characters it may use (8
    // in 5 x 7 mode less those the screens need beside it); the history starts afresh.
    void SetFont(const TBigFont& font, RomCode rom, int budget);
    const TBigFont& Font() const { return font_; }
    RomCode Rom() const { return rom_; }
    int Budget() const { return budget_; }
    QUndoStack* History() { return shared_ ? shared_ : &history_; }

    // A font that is part of a larger document: its steps are that document's, made by
    // commit (the step's name, the font after it), which puts the font back through Show.
    using Commit = std::function<void(const QString& step, const TBigFont& after)>;
    void ShareHistory(QUndoStack* history, Commit commit);
    // The font on show as its owner holds it, the history untouched; the glyph on show stays
    // while the font has it.
    void Show(const TBigFont& font, RomCode rom, int budget);

    // The glyph on show (its index), or -1 when the font has none.
    int Current() const { return current_; }
    void SetCurrent(int glyph);
    bool IsLit(int x, int y) const;

    // A stroke gives every dot it reaches the value of lit; the dots of one stroke are one
    // step of the history, "Draw" or "Erase".
    void BeginStroke(bool lit);
    void StrokeDot(int x, int y);
    void EndStroke();
    bool InStroke() const { return stroking_; }
    // One dot turned over (the keyboard's Space): a step of its own.
    void ToggleDot(int x, int y);

    // The distinct custom characters the drawing needs as it is (ROM cells not counted).
    int PatternsInUse() const;
    // Fit to Eight for the budget, and the font it makes put in place as one step.
    core::BigFontFit Fit() const;
    void ApplyFit(const core::BigFontFit& fit);

    // Replaces the whole font (the history's steps use it).
    void Restore(const TBigFont& font);

signals:
    void dotsChanged();  // of any glyph
    void currentChanged(int glyph);

private:
    TBigFont font_;
    RomCode rom_ = RomCode::A00;
    int budget_ = 8;
    int current_ = -1;
    QUndoStack history_;
    QUndoStack* shared_ = nullptr;
    Commit commit_;
    bool stroking_ = false;
    bool strokeLit_ = true;
    TBigFont beforeStroke_;
};
