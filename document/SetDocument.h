#pragma once
// A character set being edited: eight characters, each a CharDocument with a history of
// its own, all in one font mode, one of them selected (the character the main window
// edits); the set's file, how the Character Set window shows it on a display, and its
// modified mark.
//
// The set's own history holds the steps that are no slot's: moving a slot and the display
// options, kept in the file. The set is modified while its own history or any slot's
// is away from its clean state, or while the slots stand in another order than when the
// set was last opened or saved. A moved character takes its own history along to its new
// place. The mode hides slots 4 to 7 in 5 x 10
// mode; they are kept and come back with 5 x 7 mode.
#include <QString>
#include <array>
#include <string>

#include "CharDocument.h"
#include "CharacterSet.h"
#include "DisplayOptions.h"
#include "Document.h"

class SetDocument : public Document {
    Q_OBJECT
public:
    static const QString kUntitled;  // "Untitled.lcdset", the name of a set without a file
    static const DocumentKind kKind;

    explicit SetDocument(QObject* parent = nullptr);

    CharDocument* Slot(int slot) const { return slots_[slot]; }
    int SelectedSlot() const { return selected_; }
    CharDocument* Selected() const { return slots_[selected_]; }
    int SlotOf(const CharDocument* document) const;  // -1 when it is none of the slots
    FontMode Mode() const { return slots_[0]->Mode(); }
    TCharacterSet Value() const;
    const core::DisplayOptions& Display() const { return display_; }

    // --- no steps ---
    // A slot in use becomes the selected one; nothing happens for any other.
    void Select(int slot);

    // --- steps of the set's own history ---
    // The character of slot from goes to slot to (both in use), those between move up or
    // down one place; the selection stays with its character. False when nothing moved.
    bool MoveSlot(int from, int to);
    // Every slot takes the mode; the selection goes to slot 0 when the mode hides it.
    // False when the mode is already on.
    bool SetMode(FontMode mode);
    // The display text typed on, one step with the typing just before it.
    void SetDisplayText(const std::string& text);
    void SetDisplaySize(core::DisplaySize size);
    void SetBacklight(core::Backlight backlight);

    // --- edits of one slot: a step of its history ---
    void ClearSlot(int slot);
    void FillSlot(int slot, const TCharPattern& pattern, const QString& stepName);

    // The document becomes this set with fresh histories and slot 0 selected: clean, or
    // modified with no state to go back to (a restored crash copy).
    void Load(const TCharacterSet& set, const QString& path, bool modified = false,
              const core::DisplayOptions& display = {});

    // --- Document ---
    QString Detail() const override;  // "[3]": the slot on show
    bool IsModified() const override;
    CharDocument* Character() override { return Selected(); }
    bool SwitchMode(FontMode mode) override { return SetMode(mode); }
    std::optional<FontMode> ImposedMode() const override { return Mode(); }
    std::optional<TCharacterSet> Cgram() const override { return Value(); }
    // Every slot empty, the display as at first, untitled; the mode stays.
    void Reset() override;
    void ReadFile(const QString& path) override;
    QJsonObject RecoveryContent() const override;
    bool Restore(const QJsonObject& content, const QString& path) override;

signals:
    void slotChanged(int slot);  // its pattern
    void arrangementChanged();   // slots moved (the selected character may have a new number)
    void selectionChanged(int slot);
    void modeChanged(FontMode mode);
    void displayChanged();

protected:
    void write(const QString& path) const override;
    void markSaved() override;

private:
    using SlotOrder = std::array<CharDocument*, kSetSlots>;
    void applyOrder(const SlotOrder& order);
    void applyMode(const FontMode& mode);
    void applyDisplay(const core::DisplayOptions& display);
    void changeDisplay(const core::DisplayOptions& after, const QString& stepName, int mergeId);
    void push(QUndoCommand* step);
    void announce();
    void slotEdited(CharDocument* document);
    void selectionMoved(int slot);

    std::array<CharDocument*, kSetSlots> slots_{};
    std::array<CharDocument*, kSetSlots> savedOrder_{};
    int selected_ = 0;
    core::DisplayOptions display_;
    bool restored_ = false;  // modified whatever the histories say, until saved or loaded
    bool quiet_ = false;  // inside Load and a mode switch: the slots' own signals are not passed on
    bool pendingMode_ = false, pendingDisplay_ = false;  // announced once the history settles
};
