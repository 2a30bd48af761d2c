#pragma once
// A picture with a canvas, like the VCL's TImage: paint into it and only the changed area
// is repainted.
#include <QImage>
#include <QWidget>
#include <functional>

namespace platform {

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Loads the picture and sizes the control to it (AutoSize).
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

    // Lets painter change the picture (RGB32); the area it returns is repainted.
    void Paint(const std::function<QRect(QImage& picture)>& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace platform
