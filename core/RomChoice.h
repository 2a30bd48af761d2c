#pragma once
// The ROM in use, one choice for the whole program: the preview, Load Character and the
// Character ROM window follow it. Kept in the settings store as "ROM Code" (REG_SZ, a ROM
// code: "A00", "A02", "FT00", ...) in the Main key, beside the main window's position.
//
// Read once, at start-up (Program runs Load before it creates the windows, so every window
// opens with it), from the Main key opened without creating it, as Top and Left are read;
// it is not read again while the program runs. A ROM code means that ROM; a missing key
// or value and any other text mean A00. So does a value of another type: unlike Top and
// Left, which the window cannot do without, a preference that cannot be read falls back to
// the default without a message, and the value is left as it is until the user chooses a
// ROM. Written, creating the key, when the choice changes (SetRom); a write that fails is
// reported through the error funnel and the choice still holds for this run.
#include <QObject>

#include "CharacterRom.h"

namespace platform {
class RegistryStore;
}  // namespace platform

class RomChoice : public QObject {
    Q_OBJECT
public:
    // store: the settings store to read and write (nullptr: the current user's).
    explicit RomChoice(platform::RegistryStore* store = nullptr, QObject* parent = nullptr);

    // The program's one choice.
    static RomChoice& Current();

    RomCode Rom() const { return rom_; }

    // Reads the stored choice (see above); RomChanged when it differs from the one held.
    void Load();
    // Makes rom the choice: stores it and raises RomChanged; nothing when it is the one held.
    void SetRom(RomCode rom);

signals:
    void RomChanged(RomCode rom);

private:
    platform::RegistryStore* store_;
    RomCode rom_ = RomCode::A00;
};
