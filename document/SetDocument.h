#pragma once
// A character set being edited: eight characters, each a CharDocument with a history of
// its own, all in one font mode, one of them selected (the character the main window
// edits); the set's file and its modified mark.
//
// The set is modified while any slot's history is away from its clean state, or while the
// slots stand in another order than when the set was last opened or saved. Moving a slot
// is no step of any history: each character takes its own history along to its new place.
// The mode hides slots 4 to 7 in 5 x 10 mode; they are kept and come back with 5 x 7 mode.
#include <QObject>
#include <QString>
#include <array>

#include "CharDocument.h"
#include "CharacterSet.h"

class SetDocument : public QObject {
    Q_OBJECT
public:
    static const QString kUntitled;  // "Untitled.lcdset", the name of a set without a file

    explicit SetDocument(QObject* parent = nullptr);

    CharDocument* Slot(int slot) const { return slots_[slot]; }
    int SelectedSlot() const { return selected_; }
    CharDocument* Selected() const { return slots_[selected_]; }
    int SlotOf(const CharDocument* document) const;  // -1 when it is none of the slots
    FontMode Mode() const { return slots_[0]->Mode(); }
    TCharacterSet Value() const;
    QString FilePath() const { return path_; }  // absolute; empty while untitled
    QString Name() const;                       // without its folder, or kUntitled
    QString StatusName() const;                 // "battery.lcdset [3]"
    bool IsModified() const { return modified_; }

    // --- no steps ---
    // A slot in use becomes the selected one; nothing happens for any other.
    void Select(int slot);
    // The character of slot from goes to slot to (both in use), those between move up or
    // down one place; the selection stays with its character. False when nothing moved.
    bool MoveSlot(int from, int to);
    // Every slot takes the mode; the selection goes to slot 0 when the mode hides it.
    // False when the mode is already on.
    bool SetMode(FontMode mode);

    // --- edits of one slot: a step of its history ---
    void ClearSlot(int slot);
    void FillSlot(int slot, const TCharPattern& pattern, const QString& stepName);

    // The document becomes this set with fresh histories and slot 0 selected: clean, or
    // modified with no state to go back to (a restored crash copy).
    void Load(const TCharacterSet& set, const QString& path, bool modified = false);
    // The state now on show is the one in the file at path.
    void MarkSaved(const QString& path);

signals:
    void slotChanged(int slot);  // its pattern
    void arrangementChanged();   // slots moved (the selected character may have a new number)
    void selectionChanged(int slot);
    void modeChanged(FontMode mode);
    void nameChanged(const QString& name);
    void modifiedChanged(bool modified);
    void loaded();  // Load: everything is new

private:
    void slotModeChanged(CharDocument* document);
    void slotEdited(CharDocument* document);
    void updateModified();
    void setPath(const QString& path);

    std::array<CharDocument*, kSetSlots> slots_{};
    std::array<CharDocument*, kSetSlots> savedOrder_{};
    int selected_ = 0;
    QString path_;
    bool restored_ = false;  // modified whatever the histories say, until saved or loaded
    bool modified_ = false;
    bool quiet_ = false;  // inside Load and SetMode: the slots' own signals are not passed on
};
