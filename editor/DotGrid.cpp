#include "DotGrid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "CharDocument.h"
#include "DotAccessible.h"
#include "DotColours.h"
#include "Shape.h"

namespace {

constexpr int kMargin = 4;  // room around the cells for the focus frame
constexpr Qt::MouseButtons kDrawing = Qt::LeftButton | Qt::RightButton;

}  // namespace

DotGrid::DotGrid(const Cells& cells, QWidget* parent) : QWidget(parent), cells_(cells) {
    InstallDotAccessibility();
    setObjectName(QStringLiteral("grdDots"));
    setAccessibleName(QStringLiteral("Dot grid"));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);  // the cells take the clicks
    QRect all;
    for (platform::TShape* cell : cells_) {
        all |= cell->geometry();
        cell->installEventFilter(this);
    }
    setGeometry(all.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    raise();
}

DotGrid* DotGrid::Of(const QWidget* cell) {
    QWidget* parent = cell ? cell->parentWidget() : nullptr;
    return parent ? parent->findChild<DotGrid*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void DotGrid::SetDocument(const CharDocument* document) {
    for (auto& connection : connections_) disconnect(connection);
    document_ = document;
    connections_[0] = connect(document, &CharDocument::dotChanged, this, [this](int row, int bit) {
        dotsChanged(5 * row + bit, 5 * row + bit);
    });
    connections_[1] =
        connect(document, &CharDocument::patternChanged, this, [this] { dotsChanged(0, 54); });
    connections_[2] = connect(document, &CharDocument::loaded, this, [this] {
        moveCursor(cursorRow_, cursorBit_);
        dotsChanged(0, 54);
    });
    connections_[3] = connect(document, &CharDocument::modeChanged, this, [this] {
        moveCursor(cursorRow_, cursorBit_);  // into the rows on show
        update();                            // the frame takes their height
    });
    update();
}

QRect DotGrid::cellRect(int tag) const {
    return cells_[tag]->geometry().translated(-pos());
}

QColor DotGrid::fillOf(int tag) const {
    const QColor face = palette().color(QPalette::Button);
    const bool lit = document_ && document_->IsLit(tag / 5, tag % 5);
    return lit ? LitDotColour(face) : face;
}

// The frame around the rows on show and a ring inside the cursor's cell, each in the
// palette's highlight where that stands out from what is under it.
void DotGrid::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    QPainter p(this);
    const QColor highlight = palette().color(QPalette::Highlight);
    QRect shown;
    for (int tag = 0; tag < 55; ++tag)
        if (!cells_[tag]->isHidden()) shown |= cellRect(tag);
    p.setPen(QPen(MarkColour(highlight, palette().color(QPalette::Button)), 2));
    p.drawRect(QRectF(shown).adjusted(-2.5, -2.5, 1.5, 1.5));
    const int tag = CursorTag();
    p.setPen(QPen(MarkColour(highlight, fillOf(tag)), 3));
    p.drawRect(QRectF(cellRect(tag)).adjusted(3.5, 3.5, -4.5, -4.5));
}

// The arrows stop at the edges of the rows on show; Space toggles the dot under the cursor.
void DotGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            return moveCursor(cursorRow_, cursorBit_ + 1);
        case Qt::Key_Right:
            return moveCursor(cursorRow_, cursorBit_ - 1);
        case Qt::Key_Up:
            return moveCursor(cursorRow_ - 1, cursorBit_);
        case Qt::Key_Down:
            return moveCursor(cursorRow_ + 1, cursorBit_);
        case Qt::Key_Space:
            if (!event->isAutoRepeat()) emit ToggleRequested(CursorTag());
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void DotGrid::moveCursor(int row, int bit) {
    const int last = document_ ? document_->Last() : 7;
    row = std::clamp(row, 0, last);
    bit = std::clamp(bit, 0, 4);
    if (row == cursorRow_ && bit == cursorBit_) return;
    cursorRow_ = row;
    cursorBit_ = bit;
    update();
    announceCursor();
}

// The dot under the cursor is what a screen reader has in focus while the grid has it.
void DotGrid::announceCursor() {
    if (!hasFocus()) return;
    QAccessibleEvent event(cells_[CursorTag()], QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

// After Qt has announced the grid itself getting the focus.
void DotGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    QMetaObject::invokeMethod(this, &DotGrid::announceCursor, Qt::QueuedConnection);
}

void DotGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void DotGrid::dotsChanged(int firstTag, int lastTag) {
    if (hasFocus() && CursorTag() >= firstTag && CursorTag() <= lastTag) update();
    if (!QAccessible::isActive() || !document_) return;
    for (int tag = firstTag; tag <= lastTag; ++tag) {
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent event(cells_[tag], checked);
        QAccessible::updateAccessibility(&event);
    }
}

int DotGrid::cellAt(QPoint inParent) const {
    for (int tag = 0; tag < 55; ++tag)
        if (!cells_[tag]->isHidden() && cells_[tag]->geometry().contains(inParent)) return tag;
    return -1;
}

// A fast drag skips cells between two mouse positions: the way between them is walked in
// steps smaller than a cell.
void DotGrid::follow(QPoint inParent) {
    const QPoint way = inParent - lastPoint_;
    const int steps = std::max(1, int(std::ceil(std::hypot(way.x(), way.y()) / 6.0)));
    for (int i = 1; i <= steps; ++i) {
        const int tag = cellAt(lastPoint_ + way * i / steps);
        if (tag < 0 || tag == lastTag_) continue;
        lastTag_ = tag;
        emit StrokeEntered(tag);
    }
    lastPoint_ = inParent;
}

// The pressed cell holds the mouse until the release, so its events carry the stroke.
bool DotGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only the cells are watched, but a cell being destroyed is a plain QWidget by the time
    // its last events arrive: look at it only for the mouse events it takes as a cell.
    const auto* cell = qobject_cast<const platform::TShape*>(watched);
    if (!cell) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->button() & kDrawing)) break;
            stroke_ = true;
            lastTag_ = cell->Tag();
            lastPoint_ = cell->mapToParent(mouse->position().toPoint());
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (stroke_ && (mouse->buttons() & kDrawing))
                follow(cell->mapToParent(mouse->position().toPoint()));
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (stroke_ && !(mouse->buttons() & kDrawing)) {
                stroke_ = false;
                emit StrokeEnded();
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}
