/*
 * Draws the dots of the document's current glyph and turns mouse and key input into calls on the
 * document. The widget keeps no dots of its own: an edit goes to the document, whose dotsChanged
 * signal brings the repaint and the new spoken description. Painting, hit testing and sizing share
 * the geometry of dotRect, so they agree on where a dot lies. A stroke runs from press through
 * moves to release, and the document holds whether one is open.
 */
#include "BigDotGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "BigFontDocument.h"

namespace {

constexpr int kDot = 12;
constexpr int kDotGap = 2;
constexpr int kCellGap = 8;  // the glass between cells
constexpr int kMargin = 4;

// With 5 dots per cell, index 4 starts at 4 + 4 * 14 = 60 and ends before 72, and index 5 starts
// at 4 + 70 + 6 = 80. The 6 added at each cell boundary tops up the usual gap of 2 to the 8
// between cells.
int Offset(int index, int perCell) {
    return kMargin + index * (kDot + kDotGap) + (index / perCell) * (kCellGap - kDotGap);
}

}  // namespace

BigDotGrid::BigDotGrid(BigFontDocument* document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("grdBigDots"));
    setAccessibleName(tr("Big glyph dots"));
    setFocusPolicy(Qt::StrongFocus);
    connect(document_, &BigFontDocument::dotsChanged, this, [this] {
        update();
        describe();
    });
    // A newly current glyph may come with a smaller font: moving the cursor to its own place
    // clamps it into the new size. moveCursor does nothing when the place still fits, so the
    // repaint and the description are asked for here as well.
    connect(document_, &BigFontDocument::currentChanged, this, [this] {
        moveCursor(cursor_.x(), cursor_.y());
        updateGeometry();
        update();
        describe();
    });
    describe();
}

QRect BigDotGrid::dotRect(int x, int y) const {
    return {Offset(x, kDotColumns), Offset(y, kBigCellDotRows), kDot, kDot};
}

QPoint BigDotGrid::DotCentre(int x, int y) const {
    return dotRect(x, y).center();
}

QSize BigDotGrid::sizeHint() const {
    const BigCellSize size = document_->Font().size;
    // The far corner comes from the last dot, so no cell gap is counted after it. QRect::right()
    // is left + width - 1, hence the + 1.
    const QRect last = dotRect(size.DotColumns() - 1, size.DotRows() - 1);
    return {last.right() + 1 + kMargin, last.bottom() + 1 + kMargin};
}

QPoint BigDotGrid::dotAt(QPoint position) const {
    const BigCellSize size = document_->Font().size;
    for (int y = 0; y < size.DotRows(); ++y) {
        const QRect row = dotRect(0, y);
        // The gaps between dots belong to no dot, so a position there falls through to (-1, -1).
        if (position.y() < row.top() || position.y() > row.bottom()) continue;
        for (int x = 0; x < size.DotColumns(); ++x)
            if (dotRect(x, y).contains(position)) return {x, y};
    }
    return {-1, -1};
}

void BigDotGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const BigCellSize size = document_->Font().size;
    const QColor unlit = palette().color(QPalette::Base);
    const QColor lit = palette().color(QPalette::Text);
    p.fillRect(rect(), palette().color(QPalette::Window));
    for (int y = 0; y < size.DotRows(); ++y)
        for (int x = 0; x < size.DotColumns(); ++x)
            p.fillRect(dotRect(x, y), document_->IsLit(x, y) ? lit : unlit);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The frame lies outside the dot, so the dot's own colour stays readable under the cursor.
        p.drawRect(QRectF(dotRect(cursor_.x(), cursor_.y())).adjusted(-1.5, -1.5, 1.5, 1.5));
    }
}

void BigDotGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint dot = dotAt(event->position().toPoint());
    if (dot.x() < 0 || !(event->button() & (Qt::LeftButton | Qt::RightButton))) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The state is read before StrokeDot changes the dot, since it settles what the whole stroke
    // does.
    document_->BeginStroke(event->button() == Qt::LeftButton &&
                           !document_->IsLit(dot.x(), dot.y()));
    last_ = dot;
    lastPosition_ = event->position().toPoint();
    document_->StrokeDot(dot.x(), dot.y());
    moveCursor(dot.x(), dot.y());
}

// A fast drag skips dots between two mouse positions: the way between them is walked in
// steps smaller than a dot.
void BigDotGrid::follow(QPoint position) {
    const QPoint way = position - lastPosition_;
    // A way of (30, 40) is 50 pixels long and takes ceil(12.5) = 13 steps. At least one step is
    // taken, and the last lands exactly on position.
    const int steps = std::max(1, int(std::ceil(std::hypot(way.x(), way.y()) / 4.0)));
    for (int i = 1; i <= steps; ++i) {
        const QPoint dot = dotAt(lastPosition_ + way * i / steps);
        // last_ survives a sample in a gap, so coming back to the same dot does not stroke it
        // twice in a row.
        if (dot.x() < 0 || dot == last_) continue;
        last_ = dot;
        document_->StrokeDot(dot.x(), dot.y());
    }
    lastPosition_ = position;
}

void BigDotGrid::mouseMoveEvent(QMouseEvent* event) {
    if (document_->InStroke()) follow(event->position().toPoint());
}

void BigDotGrid::mouseReleaseEvent(QMouseEvent* event) {
    // buttons() holds what is still pressed after this release, so the stroke goes on until both
    // buttons are up.
    if (document_->InStroke() && !(event->buttons() & (Qt::LeftButton | Qt::RightButton)))
        document_->EndStroke();
}

void BigDotGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            return moveCursor(cursor_.x() - 1, cursor_.y());
        case Qt::Key_Right:
            return moveCursor(cursor_.x() + 1, cursor_.y());
        case Qt::Key_Up:
            return moveCursor(cursor_.x(), cursor_.y() - 1);
        case Qt::Key_Down:
            return moveCursor(cursor_.x(), cursor_.y() + 1);
        case Qt::Key_Space:
            // A held key would otherwise flip the dot back and forth.
            if (!event->isAutoRepeat()) document_->ToggleDot(cursor_.x(), cursor_.y());
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void BigDotGrid::moveCursor(int x, int y) {
    const BigCellSize size = document_->Font().size;
    // Clamping makes the arrow keys stop at the edges. It needs a font of at least one dot each
    // way.
    const QPoint to(std::clamp(x, 0, size.DotColumns() - 1), std::clamp(y, 0, size.DotRows() - 1));
    if (to == cursor_) return;
    cursor_ = to;
    update();
    describe();
}

// What a screen reader reads for the grid: the dot under the cursor, its cell and its state.
void BigDotGrid::describe() {
    const BigCellSize size = document_->Font().size;
    const int x = cursor_.x(), y = cursor_.y();
    // Cells are counted row by row. With cells of 5 by 8 dots in a font 3 cells wide, dot (7, 9)
    // is in cell 1 * 3 + 1 = 4, read as "Cell 5, row 2, column 3".
    const int cell = (y / kBigCellDotRows) * size.columns + x / kDotColumns;
    setAccessibleDescription(tr("Cell %1, row %2, column %3: %4")
                                 .arg(cell + 1)
                                 .arg(y % kBigCellDotRows + 1)
                                 .arg(x % kDotColumns + 1)
                                 .arg(document_->IsLit(x, y) ? tr("lit") : tr("unlit")));
}
