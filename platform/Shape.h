#pragma once
// A filled rectangle with an outline, like the VCL's TShape; reports mouse presses.
#include <QColor>
#include <QWidget>

namespace platform {

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    QColor PenColor() const { return pen_; }
    QColor BrushColor() const { return brush_; }
    void SetColors(const QColor& pen, const QColor& brush);

signals:
    // Every press counts, the second press of a double click included.
    void MouseDown(platform::TShape* shape, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int tag_ = 0;
    QColor pen_{Qt::black};
    QColor brush_{Qt::white};
};

}  // namespace platform
