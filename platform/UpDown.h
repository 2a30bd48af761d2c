#pragma once
// An up-down arrow pair: a position between a minimum and a maximum, stepped by its
// two arrows or by the Up and Down keys, wrapping at the ends when asked to.
#include <QAbstractSlider>

class QToolButton;

namespace platform {

enum class UDBtnType { btNext, btPrev };  // up arrow, down arrow

class TUpDown : public QAbstractSlider {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Position() const { return value(); }
    void SetPosition(int position);  // clamped to the range; raises no click
    void SetMin(int minimum);
    void SetMax(int maximum);
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool Wrap() const { return wrap_; }

    // Steps the position as a click on that arrow would, then raises Click.
    void Step(UDBtnType button);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void Click(platform::UDBtnType button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent*) override {}

private:
    void updateAccessibleText();

    QToolButton* up_;
    QToolButton* down_;
    bool wrap_ = false;
};

}  // namespace platform
