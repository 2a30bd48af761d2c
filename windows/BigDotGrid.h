#pragma once
// The dots of one big glyph across all its cells, drawn as the glass shows them (a wider
// gap between cells than between dots): a mouse stroke draws across cells (the first dot
// decides: it lights unlit dots, or clears lit ones; the right button clears), the arrow
// keys walk a cursor over every dot, cell boundaries included, and Space turns the dot under
// it over. The document holds the dots; the grid only tells it what the user did.
#include <QPoint>
#include <QWidget>

class BigFontDocument;

class BigDotGrid : public QWidget {
    Q_OBJECT
public:
    explicit BigDotGrid(BigFontDocument* document, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QPoint Cursor() const { return cursor_; }
    // The middle of dot (x, y), for tests and the accessibility tools.
    QPoint DotCentre(int x, int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect dotRect(int x, int y) const;
    QPoint dotAt(QPoint position) const;  // (-1, -1) off the dots
    void follow(QPoint position);
    void moveCursor(int x, int y);
    void describe();

    BigFontDocument* document_;
    QPoint cursor_{0, 0};
    QPoint last_{-1, -1};
    QPoint lastPosition_;
};
