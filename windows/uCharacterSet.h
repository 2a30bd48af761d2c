#pragma once
// The Character Set window: the eight slots of a set (four in 5 x 10 mode), a whole display
// showing a text through the set and the program's ROM, and Export Code. Modeless; the
// main window edits the selected slot. The window draws its SetDocument and asks it for
// every change; it never holds a copy of the set.
//
// Closing it asks closeQuery (the main window's save-changes prompt) first; a refused
// close keeps it open. Its position and whether it is open are kept in the settings
// store's CharSet key (positions not on Wayland, where the compositor places windows).
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "CharacterRom.h"
#include "CharacterSet.h"
#include "DisplayPicture.h"
#include "DisplayText.h"

class DisplayView;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RomChoice;
class SetDocument;
class SlotButton;

class TfrmCharacterSet : public QWidget {
    Q_OBJECT
public:
    // rom: the ROM choice the display follows (nullptr: the program's, RomChoice::Current()).
    TfrmCharacterSet(SetDocument* set, QWidget* parent = nullptr, RomChoice* rom = nullptr);

    std::array<SlotButton*, kSetSlots> btnSlots{};
    QPushButton *btnClearSlot = nullptr, *btnLoadFile = nullptr, *btnLoadRom = nullptr,
                *btnMoveLeft = nullptr, *btnMoveRight = nullptr, *btnExportCode = nullptr;
    QComboBox* cboDisplaySize = nullptr;
    QComboBox* cboBacklight = nullptr;
    DisplayView* imgDisplay = nullptr;
    QPlainTextEdit* edtDisplayText = nullptr;
    QLabel* lblTextProblems = nullptr;

    SetDocument* Document() const { return set_; }
    core::DisplaySize DisplaySize() const;
    core::Backlight Backlight() const;
    // What the display shows: the codes of the display text (ParseDisplayText).
    const core::DisplayText& Display() const { return display_; }

    // The prompt that may refuse a close (true: close).
    void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }

    // --- the settings store (each throws its failure, as the store raises it) ---
    // Whether the window was open when the program last ended (a missing key: no).
    static bool WasOpenAtExit();
    // False when nothing is stored (or on Wayland): the window is then for its owner to place.
    bool ReadPosition();
    void StoreState(bool open);

signals:
    // The set after any change of it, and nothing once the window has closed: for the
    // windows that draw the set's CGRAM codes (TfrmCharacterRom::SetCharacterSet).
    void CharacterSetChanged(const std::optional<TCharacterSet>& set);
    void Closed();
    // "From ROM...": the selected slot is to take a ROM glyph, as Load Character gives it.
    void LoadCharacterRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildSlots();
    void buildDisplay();
    void showSlot(int slot);
    void showAllSlots();
    void showSelection();
    void showMode();
    void refreshDisplay();
    void setChanged();
    void moveSelected(int by);
    void loadFile();
    void exportCode();

    SetDocument* set_;
    RomChoice* rom_;
    QButtonGroup* slotGroup_ = nullptr;
    core::DisplayText display_;
    bool textCut_ = false;  // the last change of the text was cut to its limit
    std::function<bool()> closeQuery_;
};
