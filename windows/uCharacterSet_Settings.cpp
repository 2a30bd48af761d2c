// The Character Set window in the settings store: its outer frame's top-left corner and
// whether it was open when the program ended, in the CharSet key beside the main window's.
#include <cstdint>
#include <optional>

#include "Registry.h"
#include "SettingsKeys.h"
#include "WindowPlacement.h"
#include "uCharacterSet.h"

// A value that is missing or of another type means the default, without a message: the
// window's settings are written again, whole, when it closes.
namespace {

std::optional<std::int32_t> ReadOrNothing(const platform::TRegistry& registry,
                                          const QString& name) {
    if (!registry.ValueExists(name)) return std::nullopt;
    try {
        return registry.ReadInteger(name);
    } catch (const platform::ERegistryException&) {
        return std::nullopt;
    }
}

}  // namespace

bool TfrmCharacterSet::WasOpenAtExit() {
    platform::TRegistry registry;
    if (!registry.OpenKey(settings::kCharSetKey, false)) return false;
    return ReadOrNothing(registry, settings::kOpen).value_or(0) != 0;
}

// Top and Left together, or the window goes beside the main window; so too when the
// stored position would put it out of reach on every screen.
bool TfrmCharacterSet::ReadPosition() {
    if (!platform::WindowsCanBePlaced()) return false;
    platform::TRegistry registry;
    if (!registry.OpenKey(settings::kCharSetKey, false)) return false;
    const auto top = ReadOrNothing(registry, settings::kTop);
    const auto left = ReadOrNothing(registry, settings::kLeft);
    if (!top || !left) return false;
    const QPoint topLeft(*left, *top);
    if (!platform::IsReachable(topLeft, frameGeometry().size())) return false;
    move(topLeft);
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
