#pragma once
// The program's windows (WindowHarness) with the Character Set window opened from the
// Edit menu, and readers of what it shows: the slots' pictures, codes and descriptions,
// the display, the slot the main window edits.
#include <QPlainTextEdit>

#include "DisplayView.h"
#include "DocumentManager.h"
#include "SetDocument.h"
#include "SetFile.h"
#include "SetFixtures.h"
#include "SlotButton.h"
#include "WindowHarness.h"
#include "uCharacterSet.h"

inline QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

class SetHarness : public WindowHarness {
public:
    using WindowHarness::WindowHarness;

    // Through the menu; prompts must be scripted when the document is modified.
    TfrmCharacterSet* open() {
        trigger("mnuEditCharSet");
        return win();
    }
    // Opened, holding set as if read from a file at path (empty: untitled), unmodified.
    TfrmCharacterSet* openWith(const TCharacterSet& set, const QString& path = QString()) {
        open();
        if (!this->set()) qFatal("the Character Set window did not open");
        this->set()->Load(set, path);
        return win();
    }
    TfrmCharacterSet* win() const { return w->CharacterSetWindow(); }
    // The set while its window is open (registered with the document owner), else nothing.
    SetDocument* set() const {
        return static_cast<SetDocument*>(w->Documents()->Find(SetDocument::kKind));
    }
    SlotButton* slotButton(int slot) const { return win()->btnSlots[slot]; }
    void selectSlot(int slot) const { QTest::mouseClick(slotButton(slot), Qt::LeftButton); }
    bool closeSet() const { return win()->close(); }

    QImage slotPicture(int slot) const {
        const SlotButton* b = slotButton(slot);
        return Rgb(b->icon().pixmap(b->iconSize()).toImage());
    }
    static QImage expectedSlotPicture(const TCharacterSet& s, int slot,
                                      core::Backlight light = core::Backlight::Green) {
        return Rgb(core::RenderSlotThumbnail(s, slot, light, 4));
    }
    // The display as `celvora render` draws it for the window's text, set and options.
    QImage expectedDisplay(const QString& text) const {
        const core::DisplayText parsed =
            core::ParseDisplayText(text.toStdString(), win()->DisplaySize());
        return core::RenderDisplay(parsed.lines, set()->Value(), RomCode::A00, win()->Backlight(),
                                   win()->imgDisplay->Scale());
    }
    void setDisplayText(const QString& text) const { win()->edtDisplayText->setPlainText(text); }
};
