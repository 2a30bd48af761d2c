#pragma once
// A picture with a canvas, like the VCL's TImage: fill rectangles into it and only the
// changed area is repainted.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace platform {

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Loads the picture and sizes the control to it (AutoSize).
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

    // Fills left..right-1, top..bottom-1 with the colour, as the VCL's FillRect does.
    void FillRect(int left, int top, int right, int bottom, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace platform
