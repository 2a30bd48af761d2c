#pragma once
// One screen's animation, played on the display at its real timing: the display, Play/Stop,
// the frame counter, and each frame's bytes and time on the chosen bus, marked where the bus
// cannot send the frame within its duration. It draws from the project it is given (the
// document owns it) and reads it again on Refresh(). While playing, a single timer fires
// at each frame's change, which the clock reads against the time since Play (so late
// timers never add up), and the display repaints only then.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "ScreenPlan.h"

class DisplayView;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class AnimationPlayer : public QWidget {
    Q_OBJECT
public:
    explicit AnimationPlayer(QWidget* parent = nullptr);

    // project may be nullptr (nothing to show); it must outlive the player or be replaced.
    void SetScreen(const core::ScreenProject* project, int screen);
    // After an edit of the project: the frames, their pictures and timing again.
    void Refresh();
    // Shows frame k (counted modulo the frames) and stops playing.
    void ShowFrame(int k);

    bool IsPlaying() const { return timer_.isActive(); }
    int Frame() const { return frame_; }
    DisplayView* View() const { return view_; }
    // Draws on view (a display its window shows already) in place of its own, which goes.
    void DrawOn(DisplayView* view);

public slots:
    void Play();
    void Stop();

signals:
    void frameShown(int frame);
    void playingChanged(bool playing);

private:
    void Tick();
    void Draw();
    void UpdateTiming();
    void UpdateControls();

    DisplayView* view_;
    QPushButton* btnPlay_;
    QLabel* lblFrame_;
    QComboBox* cboBus_;
    QListWidget* lstTiming_;
    QTimer timer_;
    QElapsedTimer clock_;
    long long start_ = 0;  // where in the loop the clock started (milliseconds)
    const core::ScreenProject* project_ = nullptr;
    int screen_ = -1;
    core::ScreenPlan plan_;
    std::vector<int> durations_;
    int frame_ = 0;
};
