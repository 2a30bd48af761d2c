#pragma once
// Whether the program can place its windows and learn where they are. Not on Wayland,
// where the compositor alone places windows and Qt reports (0, 0) less its own title-bar
// margins: there the stored positions are neither applied nor overwritten, and dialogs
// are left to the compositor, which places them over their parents.
#include <QGuiApplication>
#include <QPoint>
#include <QSize>

namespace platform {

inline bool WindowsCanBePlaced() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Whether a window of outer size `size` with its outer frame's top-left corner at
// `topLeft` can be reached: a piece of its title bar (the top rows of the frame) at least
// kReachWidth x kReachHeight pixels large lies in the free area of one of the screens. A
// position stored while another monitor was attached may fail this; such a position is
// taken as no position, and the window system places the window.
constexpr int kReachWidth = 40, kReachHeight = 12;
bool IsReachable(QPoint topLeft, QSize size);

}  // namespace platform
