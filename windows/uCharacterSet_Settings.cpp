// The Character Set window in the settings store: its outer frame's top-left corner and
// whether it was open when the program ended, in the CharSet key beside the main window's.
#include "Registry.h"
#include "SettingsKeys.h"
#include "WindowPlacement.h"
#include "uCharacterSet.h"

bool TfrmCharacterSet::WasOpenAtExit() {
    platform::TRegistry registry;
    if (!registry.OpenKey(settings::kCharSetKey, false)) return false;
    return registry.ReadInteger(settings::kOpen) != 0;
}

// As the main window's: Top first, then Left, each applied as soon as it is read.
bool TfrmCharacterSet::ReadPosition() {
    if (!platform::WindowsCanBePlaced()) return false;
    platform::TRegistry registry;
    if (!registry.OpenKey(settings::kCharSetKey, false)) return false;
    if (!registry.ValueExists(settings::kTop) && !registry.ValueExists(settings::kLeft))
        return false;
    const int top = registry.ReadInteger(settings::kTop);
    move(x(), top);
    const int left = registry.ReadInteger(settings::kLeft);
    move(left, y());
    return true;
}

// One change of the file: the key, the position and the open flag together.
void TfrmCharacterSet::StoreState(bool open) {
    platform::TRegistry registry;
    registry.BeginWrites();
    registry.OpenKey(settings::kCharSetKey, true);
    if (platform::WindowsCanBePlaced()) {
        registry.WriteInteger(settings::kTop, y());
        registry.WriteInteger(settings::kLeft, x());
    }
    registry.WriteInteger(settings::kOpen, open ? 1 : 0);
    registry.CommitWrites();
}
