#pragma once
// The Character Set window: the eight slots of a set (four in 5 x 10 mode), a whole display
// showing a text through the set and the program's ROM, and Export Code. Modeless; the
// main window edits the selected slot. The window draws its SetDocument (the display's
// text, size and backlight included) and asks it for every change; it never holds a copy
// of the set.
//
// While it is open its set is registered with the document owner. Closing it runs the
// owner's save-changes prompt for the set first; a refused close keeps it open. Its
// position and whether it is open are kept in the settings store's CharSet key (positions
// not on Wayland, where the compositor places windows).
#include <QPointer>
#include <QWidget>
#include <array>

#include "CharacterRom.h"
#include "CharacterSet.h"
#include "DisplayPicture.h"
#include "DisplayText.h"
#include "ViewState.h"

class DisplayView;
class ExportCodeDialog;
class QAction;
class DocumentManager;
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
    TfrmCharacterSet(SetDocument* set, DocumentManager* documents, QWidget* parent = nullptr,
                     RomChoice* rom = nullptr);

    std::array<SlotButton*, kSetSlots> btnSlots{};
    QPushButton *btnClearSlot = nullptr, *btnLoadFile = nullptr, *btnLoadRom = nullptr,
                *btnMoveLeft = nullptr, *btnMoveRight = nullptr, *btnExportCode = nullptr,
                *btnDuplicate = nullptr;
    // On the selected slot, in the window (where no text box takes the keys) and in a
    // slot's context menu: Ctrl+C, Ctrl+V, Ctrl+D.
    QAction *actCopySlot = nullptr, *actPasteSlot = nullptr, *actDuplicateSlot = nullptr;
    QComboBox* cboDisplaySize = nullptr;
    QComboBox* cboBacklight = nullptr;
    DisplayView* imgDisplay = nullptr;
    QPlainTextEdit* edtDisplayText = nullptr;
    QLabel* lblTextProblems = nullptr;
    QLabel* lblDisplayFont = nullptr;  // shown while the display cannot show the set's font

    SetDocument* Document() const { return set_; }
    core::DisplaySize DisplaySize() const;
    core::Backlight Backlight() const;
    // What the display shows: the codes of the display text (ParseDisplayText).
    const core::DisplayText& Display() const { return display_; }
    // What Export Code starts with; it keeps what was chosen there last.
    const ExportChoice& Export() const { return export_; }

    // The set becomes this untitled one, registered with the document owner, and the window
    // comes on show.
    void Open(const TCharacterSet& set);
    // The program ends with the window open: stored as open, and closed without a question
    // (the owner asked about everything before).
    void EndWithProgram();

    // --- the settings store (each throws its failure, as the store raises it) ---
    // Whether the window was open when the program last ended (a missing key: no).
    static bool WasOpenAtExit();
    // False when nothing is stored (or on Wayland): the window is then for its owner to place.
    bool ReadPosition();
    void StoreState(bool open);

signals:
    // Closed by the user, after the prompt: the set is still registered, for the last time.
    void Closed();
    // "From ROM...": the selected slot is to take a ROM glyph, as Load Character gives it.
    void LoadCharacterRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSlots();
    void buildDisplay();
    void showSlot(int slot);
    void showAllSlots();
    void showSelection();
    void showMode();
    void showDisplayOptions();  // the size, backlight and text boxes, from the set
    void refreshDisplay();
    void moveSelected(int by);
    void loadFile();
    void buildSlotActions();
    void showSlotMenu(int slot, const QPoint& at);
    void pasteSlot();
    void duplicateToNext();
    void exportCode();

    SetDocument* set_;
    DocumentManager* documents_;
    RomChoice* rom_;
    QButtonGroup* slotGroup_ = nullptr;
    core::DisplayText display_;
    ExportChoice export_;
    QPointer<ExportCodeDialog> exportDialog_;  // while Export Code is open
    bool ending_ = false;
    bool textCut_ = false;  // the last change of the text was cut to its limit
};
