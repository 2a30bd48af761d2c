#include "AnimationPlayer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "AnimationClock.h"
#include "DisplayView.h"
#include "ScreenFrames.h"

AnimationPlayer::AnimationPlayer(QWidget* parent)
    : QWidget(parent),
      view_(new DisplayView(this)),
      btnPlay_(new QPushButton(tr("Play"), this)),
      lblFrame_(new QLabel(this)),
      cboBus_(new QComboBox(this)),
      lstTiming_(new QListWidget(this)) {
    setObjectName(QStringLiteral("AnimationPlayer"));
    view_->setObjectName(QStringLiteral("imgAnimation"));
    btnPlay_->setObjectName(QStringLiteral("btnPlay"));
    btnPlay_->setAccessibleName(tr("Play"));
    lblFrame_->setObjectName(QStringLiteral("lblFrame"));
    lblFrame_->setAccessibleName(tr("Frame"));
    cboBus_->setObjectName(QStringLiteral("cboBus"));
    cboBus_->setAccessibleName(tr("Bus"));
    lstTiming_->setObjectName(QStringLiteral("lstTiming"));
    lstTiming_->setAccessibleName(tr("Frame timing"));
    for (core::LcdBus bus : core::kLcdBuses)
        cboBus_->addItem(QString::fromUtf8(core::BusTitle(bus)), static_cast<int>(bus));

    auto* controls = new QHBoxLayout;
    controls->addWidget(btnPlay_);
    controls->addWidget(lblFrame_, 1);
    controls->addWidget(cboBus_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addLayout(controls);
    layout->addWidget(lstTiming_);

    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &AnimationPlayer::Tick);
    connect(btnPlay_, &QPushButton::clicked, this, [this] { IsPlaying() ? Stop() : Play(); });
    connect(cboBus_, &QComboBox::currentIndexChanged, this, &AnimationPlayer::UpdateTiming);
    UpdateControls();
}

void AnimationPlayer::SetScreen(const core::ScreenProject* project, int screen) {
    Stop();
    project_ = project;
    screen_ = screen;
    frame_ = 0;
    Refresh();
}

void AnimationPlayer::DrawOn(DisplayView* view) {
    if (view == view_) return;
    delete view_;
    view_ = view;
    Draw();
}

void AnimationPlayer::Refresh() {
    const bool valid =
        project_ && screen_ >= 0 && screen_ < static_cast<int>(project_->screens.size());
    durations_ = valid ? core::FrameDurations(project_->screens[screen_]) : std::vector<int>{};
    if (valid) plan_ = core::PlanScreens(*project_);
    if (durations_.size() < 2) Stop();
    if (!durations_.empty())
        frame_ %= static_cast<int>(durations_.size());
    else
        frame_ = 0;
    Draw();
    UpdateTiming();
    UpdateControls();
}

void AnimationPlayer::ShowFrame(int k) {
    Stop();
    frame_ = durations_.empty() ? 0 : k % static_cast<int>(durations_.size());
    Draw();
    UpdateControls();
}

void AnimationPlayer::Play() {
    if (durations_.size() < 2) return;
    // From the frame showing: the clock starts where that frame begins.
    long long start = 0;
    for (int k = 0; k < frame_; ++k) start += durations_[k];
    clock_.start();
    const core::FrameAtTime at = core::FrameAt(durations_, start);
    timer_.start(static_cast<int>(at.remaining));
    start_ = start;
    UpdateControls();
    emit playingChanged(true);
}

void AnimationPlayer::Stop() {
    const bool was = IsPlaying();
    timer_.stop();
    UpdateControls();
    if (was) emit playingChanged(false);
}

void AnimationPlayer::Tick() {
    const core::FrameAtTime at = core::FrameAt(durations_, start_ + clock_.elapsed());
    timer_.start(static_cast<int>(std::max(1LL, at.remaining)));
    if (at.frame == frame_) return;
    frame_ = at.frame;
    Draw();
    UpdateControls();
}

void AnimationPlayer::Draw() {
    if (!project_ || screen_ < 0 || screen_ >= static_cast<int>(plan_.screens.size())) {
        // No screen: the project's display, blank.
        const core::ScreenDisplay d = project_ ? project_->display : core::ScreenDisplay{};
        TCharacterSet blank;
        blank.mode = d.mode;
        view_->SetContent(
            std::vector<core::DisplayLine>(d.size.rows, core::DisplayLine(d.size.columns, 32)),
            d.size, blank, d.rom, d.backlight);
        return;
    }
    const core::ScreenDisplay& d = project_->display;
    view_->SetContent(core::FrameCodes(plan_, screen_, frame_), d.size,
                      core::FrameCgram(*project_, plan_, screen_, frame_), d.rom, d.backlight);
    emit frameShown(frame_);
}

void AnimationPlayer::UpdateTiming() {
    lstTiming_->clear();
    if (durations_.size() < 2) return;
    const auto bus = static_cast<core::LcdBus>(cboBus_->currentData().toInt());
    for (const std::string& line :
         core::BusTimingLines(core::ScreenTiming(*project_, plan_, screen_), bus))
        lstTiming_->addItem(QString::fromStdString(line));
}

void AnimationPlayer::UpdateControls() {
    const bool frames = durations_.size() >= 2;
    btnPlay_->setEnabled(frames);
    btnPlay_->setText(IsPlaying() ? tr("Stop") : tr("Play"));
    btnPlay_->setAccessibleName(btnPlay_->text());
    lblFrame_->setText(frames ? tr("Frame %1 of 0 to %2").arg(frame_).arg(durations_.size() - 1)
                              : tr("No frames"));
}
