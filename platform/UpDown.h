#pragma once
// An up-down arrow pair: a position between a minimum and a maximum, stepped by its
// two arrows or by the Up and Down keys, wrapping at the ends when asked to. Screen
// readers read it as a spin button: its accessible name, and the position as text
// ("65, A": the number, then what the owner says the position stands for).
#include <QAbstractSlider>
#include <functional>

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
    // Moves to position (clamped) as the user would, raising Click when it changed.
    void ChangeTo(int position);

    // What a position stands for, read after its number ("A" for 65); nothing: the number
    // alone. Call RefreshValueText when the meaning changes with the position kept.
    void SetValueMeaning(std::function<QString(int position)> meaning);
    void RefreshValueText();
    QString ValueText() const;  // "65, A"
    // The arrows' accessible names ("Next lead character", "Previous lead character").
    void SetArrowNames(const QString& next, const QString& previous);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void Click(platform::UDBtnType button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent*) override {}  // the arrows cover it, and draw the focus frame

private:
    void announceValue();

    QToolButton* up_;
    QToolButton* down_;
    bool wrap_ = false;
    std::function<QString(int)> meaning_;
    QString announcedText_;  // the value text screen readers were last told
};

// Makes screen readers see every TUpDown as a spin button; called by its constructor.
void InstallUpDownAccessibility();

}  // namespace platform
