#include "BesideOwner.h"

#include <QWidget>
#include <algorithm>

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
