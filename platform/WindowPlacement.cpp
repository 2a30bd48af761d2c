#include "WindowPlacement.h"

#include <QRect>
#include <QScreen>
#include <algorithm>

namespace platform {

bool IsReachable(QPoint topLeft, QSize size) {
    // The title bar's rows, as far as the frame reaches (a window not shown yet has no
    // frame: its top rows stand for it).
    // Clamped first, so that no stored value can overflow the rectangle's arithmetic.
    constexpr int kFar = 1 << 24;
    const QPoint corner(std::clamp(topLeft.x(), -kFar, kFar), std::clamp(topLeft.y(), -kFar, kFar));
    const QRect titleBar(corner, QSize(size.width(), std::min(size.height(), 2 * kReachHeight)));
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(), [&](const QScreen* screen) {
        const QRect piece = titleBar & screen->availableGeometry();
        return piece.width() >= kReachWidth && piece.height() >= kReachHeight;
    });
}

}  // namespace platform
