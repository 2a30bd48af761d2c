#pragma once
// The grid as one control over its 55 cells: it takes the keyboard focus by Tab (a click
// on a dot leaves the focus where it is), draws the focus frame and the dot cursor over
// the cells, walks the cursor with the arrow keys, and follows a mouse stroke from cell
// to cell. It edits nothing: it reports what the user did, and the window decides.
#include <QPoint>
#include <QWidget>
#include <array>

class CharDocument;

namespace platform {
class TShape;
}

class DotGrid : public QWidget {
    Q_OBJECT
public:
    using Cells = std::array<platform::TShape*, 55>;  // by Tag, 5 * row + bit

    // Covers the cells, which stay children of parent.
    DotGrid(const Cells& cells, QWidget* parent);

    void SetDocument(const CharDocument* document);
    const CharDocument* Document() const { return document_; }
    platform::TShape* Cell(int tag) const { return cells_[tag]; }
    int CursorTag() const { return 5 * cursorRow_ + cursorBit_; }

    // The grid over a cell, for the cell's accessible interface.
    static DotGrid* Of(const QWidget* cell);
    // A dot's toggle asked for through assistive technology.
    void RequestToggle(int tag) { emit ToggleRequested(tag); }

signals:
    void StrokeEntered(int tag);  // the mouse went on to this cell with a button held
    void StrokeEnded();
    void ToggleRequested(int tag);  // Space on the cursor, or a screen reader's toggle

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int cellAt(QPoint inParent) const;
    void follow(QPoint inParent);
    void moveCursor(int row, int bit);
    void announceCursor();
    void dotsChanged(int firstTag, int lastTag);
    QRect cellRect(int tag) const;
    QColor fillOf(int tag) const;

    Cells cells_;
    const CharDocument* document_ = nullptr;
    QMetaObject::Connection connections_[4];
    int cursorRow_ = 0;
    int cursorBit_ = 4;  // top left: row 1, column 1
    bool stroke_ = false;
    int lastTag_ = -1;
    QPoint lastPoint_;
};
