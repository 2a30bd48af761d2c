#pragma once
// The frames of one screen in a row, each as its picture and its duration, with the edits
// of the frames (add, duplicate, remove, move left and right, the selected frame's
// duration). It changes nothing itself: each edit is the screen after it (FrameEdits.h),
// handed to edited() for the document to make an undo step of; the document's change
// comes back through Refresh().
#include <QWidget>

#include "ScreenPlan.h"

class QListWidget;
class QPushButton;
class QSpinBox;

class FrameStrip : public QWidget {
    Q_OBJECT
public:
    explicit FrameStrip(QWidget* parent = nullptr);

    // project may be nullptr; it must outlive the strip or be replaced.
    void SetScreen(const core::ScreenProject* project, int screen);
    void Refresh();
    int CurrentFrame() const { return current_; }
    void SetCurrentFrame(int k);
    // While edited() is handled: the frame the edit selects.
    int FrameAfterEdit() const { return pending_; }

signals:
    void currentFrameChanged(int frame);
    // what: the undo step's name ("Add Frame", ...).
    void edited(const core::Screen& after, const QString& what);

private:
    void Edit(const std::optional<core::Screen>& after, const QString& what, int select);
    void UpdateControls();

    QListWidget* lstFrames_;
    QPushButton *btnAdd_, *btnDuplicate_, *btnRemove_, *btnLeft_, *btnRight_;
    QSpinBox* spnDuration_;
    const core::ScreenProject* project_ = nullptr;
    int screen_ = -1;
    int current_ = 0;
    int pending_ = -1;  // the frame to select when the edit comes back
};
