#pragma once
// Placing the windows beside the main window: their outer size before they are first shown,
// and where a modeless window first opens: beside the window it works with, not over it.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// The outer size of window. One that has never been shown has no frame yet; it will get
// the same decorations as owner, so its outer size is estimated from those.
QSize OuterSize(const QWidget& window, const QWidget& owner);

// The top-left corner for a window of outer size `size` beside `owner` (an outer frame) on
// `screen` (its free area): right of the owner where it fits, else left of it, else at the
// screen's right edge; the top edge at the owner's, moved down or up as far as needed to
// stay on the screen. A window larger than the screen starts at its left or top edge.
QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen);

// Where a window and its owner stand so that neither covers the other: as PlaceBeside puts
// the window where it fits on either side of the owner. Where it fits on neither side but
// the screen is wide enough for both, the owner moves sideways as little as it must (owner
// holds its new top-left corner) and the window stands beside it. Otherwise as PlaceBeside.
struct PairPlacement {
    QPoint window;
    std::optional<QPoint> owner;
    bool operator==(const PairPlacement&) const = default;
};
PairPlacement PlaceBesideMovingOwner(const QRect& owner, const QSize& size, const QRect& screen);

// Places a window that is about to be shown for the first time beside owner on owner's
// screen (moving owner only if it must), where windows can be placed at all.
void PlaceBesideOwner(QWidget& window, QWidget& owner);
