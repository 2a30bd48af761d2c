#pragma once
// Whether the program can place its windows and learn where they are. Not on Wayland,
// where the compositor alone places windows and Qt reports (0, 0) less its own title-bar
// margins: there the stored positions are neither applied nor overwritten, and dialogs
// are left to the compositor, which places them over their parents.
#include <QGuiApplication>

namespace platform {

inline bool WindowsCanBePlaced() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace platform
