#include "BesideOwner.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "WindowPlacement.h"

namespace {

// origin clamped so that [origin, origin + length) lies in [first, end), the start winning
// where it cannot.
int keepInside(int origin, int length, int first, int end) {
    return std::max(first, std::min(origin, end - length));
}

}  // namespace

QSize OuterSize(const QWidget& window, const QWidget& owner) {
    if (window.frameGeometry() != window.geometry()) return window.frameGeometry().size();
    return window.size() + owner.frameGeometry().size() - owner.geometry().size();
}

QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen) {
    const int screenEnd = screen.left() + screen.width();
    int left = owner.left() + owner.width();
    if (left + size.width() > screenEnd) {
        left = owner.left() - size.width();
        if (left < screen.left()) left = screenEnd - size.width();
    }
    return {keepInside(left, size.width(), screen.left(), screenEnd),
            keepInside(owner.top(), size.height(), screen.top(), screen.top() + screen.height())};
}

PairPlacement PlaceBesideMovingOwner(const QRect& owner, const QSize& size, const QRect& screen) {
    const int screenEnd = screen.left() + screen.width();
    const bool fitsRight = owner.left() + owner.width() + size.width() <= screenEnd;
    const bool fitsLeft = owner.left() - size.width() >= screen.left();
    if (fitsRight || fitsLeft || owner.width() + size.width() > screen.width())
        return {PlaceBeside(owner, size, screen), std::nullopt};
    // The owner to the left with the window on its right, or to the right with the window
    // on its left: whichever moves it less (the right side, as PlaceBeside prefers, on a tie).
    const int toLeft = screenEnd - size.width() - owner.width();
    const int toRight = screen.left() + size.width();
    const int left =
        std::abs(owner.left() - toLeft) <= std::abs(toRight - owner.left()) ? toLeft : toRight;
    const QRect moved(QPoint(left, owner.top()), owner.size());
    return {PlaceBeside(moved, size, screen), moved.topLeft()};
}

void PlaceBesideOwner(QWidget& window, QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (!platform::WindowsCanBePlaced() || !screen) return;
    const PairPlacement place = PlaceBesideMovingOwner(
        owner.frameGeometry(), OuterSize(window, owner), screen->availableGeometry());
    if (place.owner) owner.move(*place.owner);
    window.move(place.window);
}
