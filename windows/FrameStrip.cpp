/*
 * Lists the frames of one screen as pictures and turns clicks and duration entries into edits of
 * that screen. A handler passes a copy of the screen to a core function and the result to Edit(),
 * which notes the frame to select in pending_ and emits edited(). The project changes outside;
 * Refresh() then rebuilds the list and takes up pending_. current_ has to be in range before
 * UpdateControls() runs, which reads that frame's duration.
 */
#include "FrameStrip.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "AnimatedPicture.h"
#include "FrameEdits.h"

namespace {

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(text);
    return button;
}

}  // namespace

FrameStrip::FrameStrip(QWidget* parent)
    : QWidget(parent),
      lstFrames_(new QListWidget(this)),
      btnAdd_(Button(tr("Add Frame"), "btnAddFrame", this)),
      btnDuplicate_(Button(tr("Duplicate Frame"), "btnDuplicateFrame", this)),
      btnRemove_(Button(tr("Remove Frame"), "btnRemoveFrame", this)),
      btnLeft_(Button(tr("Move Frame Left"), "btnFrameLeft", this)),
      btnRight_(Button(tr("Move Frame Right"), "btnFrameRight", this)),
      spnDuration_(new QSpinBox(this)) {
    setObjectName(QStringLiteral("FrameStrip"));
    lstFrames_->setObjectName(QStringLiteral("lstFrames"));
    lstFrames_->setAccessibleName(tr("Frames"));
    lstFrames_->setFlow(QListView::LeftToRight);
    lstFrames_->setViewMode(QListView::IconMode);
    lstFrames_->setMovement(QListView::Static);
    lstFrames_->setWrapping(false);
    lstFrames_->setFixedHeight(lstFrames_->fontMetrics().height() * 6);
    spnDuration_->setObjectName(QStringLiteral("spnDuration"));
    spnDuration_->setAccessibleName(tr("Frame duration"));
    spnDuration_->setRange(1, core::kMaxFrameDuration);
    spnDuration_->setSuffix(tr(" ms"));

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(btnAdd_), static_cast<QWidget*>(btnDuplicate_),
                       static_cast<QWidget*>(btnRemove_), static_cast<QWidget*>(btnLeft_),
                       static_cast<QWidget*>(btnRight_), static_cast<QWidget*>(spnDuration_)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lstFrames_);
    layout->addLayout(buttons);

    // Reached when the user picks a frame: the code below blocks the list's signals while it sets
    // the row itself. Row -1 means no current item.
    connect(lstFrames_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row == current_) return;
        current_ = row;
        UpdateControls();
        emit currentFrameChanged(row);
    });
    // Returns a copy, so the project's own screen stays as it is while an edit is worked out. It
    // checks nothing: UpdateControls() keeps the buttons off without a screen, and the duration
    // handler tests first.
    const auto screen = [this] { return project_->screens[screen_]; };
    connect(btnAdd_, &QPushButton::clicked, this, [this, screen] {
        Edit(core::AddFrame(screen(), current_), tr("Add Frame"), current_ + 1);
    });
    connect(btnDuplicate_, &QPushButton::clicked, this, [this, screen] {
        Edit(core::DuplicateFrame(screen(), current_), tr("Duplicate Frame"), current_ + 1);
    });
    connect(btnRemove_, &QPushButton::clicked, this, [this, screen] {
        // Selects the frame before the removed one: removing frame 3 selects 2, removing frame 0
        // selects the new frame 0.
        Edit(core::RemoveFrame(screen(), current_), tr("Remove Frame"), std::max(0, current_ - 1));
    });
    connect(btnLeft_, &QPushButton::clicked, this, [this, screen] {
        Edit(core::MoveFrame(screen(), current_, current_ - 1), tr("Move Frame"), current_ - 1);
    });
    connect(btnRight_, &QPushButton::clicked, this, [this, screen] {
        Edit(core::MoveFrame(screen(), current_, current_ + 1), tr("Move Frame"), current_ + 1);
    });
    // editingFinished comes with Enter or when the box loses focus, so typing 250 gives one edit,
    // not one for each digit.
    connect(spnDuration_, &QSpinBox::editingFinished, this, [this, screen] {
        // A screen without frames has no duration to set: adding a frame gives it one.
        if (!project_ || screen_ < 0 || !core::IsAnimated(screen())) return;
        Edit(core::SetFrameDuration(screen(), current_, spnDuration_->value()),
             tr("Frame Duration"), current_);
    });
    UpdateControls();
}

void FrameStrip::SetScreen(const core::ScreenProject* project, int screen) {
    project_ = project;
    screen_ = screen;
    current_ = 0;
    Refresh();
}

// An out-of-range k is pulled in: with four frames, 7 selects frame 3. No currentFrameChanged goes
// out, so a caller does not set off its own handler.
void FrameStrip::SetCurrentFrame(int k) {
    if (!project_ || screen_ < 0) return;
    current_ = std::clamp(k, 0, core::FrameCount(project_->screens[screen_]) - 1);
    const QSignalBlocker block(lstFrames_);
    lstFrames_->setCurrentRow(current_);
    UpdateControls();
}

void FrameStrip::Refresh() {
    // Clearing and refilling can move the list's current row, which the handler would take for the
    // user's choice. The strip's own currentFrameChanged below still goes out.
    const QSignalBlocker block(lstFrames_);
    lstFrames_->clear();
    const bool valid =
        project_ && screen_ >= 0 && screen_ < static_cast<int>(project_->screens.size());
    if (valid) {
        const core::Screen& s = project_->screens[screen_];
        const core::ScreenPlan plan = core::PlanScreens(*project_);
        const std::vector<core::ScreenFrame> frames = core::FramesOf(s);
        for (int k = 0; k < static_cast<int>(frames.size()); ++k) {
            const QImage picture =
                core::RenderFrame(*project_, plan, screen_, k, project_->display.backlight, 1);
            const QString text = core::IsAnimated(s)
                                     ? tr("Frame %1: %2 ms").arg(k).arg(frames[k].duration)
                                     : tr("Frame 0");
            auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), text);
            item->setData(Qt::AccessibleTextRole, text);
            lstFrames_->addItem(item);
        }
        lstFrames_->setIconSize(
            core::DisplayPictureSize(project_->display.size, project_->display.mode, 1));
        const int count = static_cast<int>(frames.size());
        // A frame noted by Edit() wins once; otherwise the current one is kept. The clamp covers
        // frames that have gone: if frame 3 was current and three are left, 2 is selected and
        // announced.
        const int wanted = pending_ >= 0 ? pending_ : current_;
        pending_ = -1;
        const int before = current_;
        current_ = std::clamp(wanted, 0, count - 1);
        lstFrames_->setCurrentRow(current_);
        if (current_ != before) emit currentFrameChanged(current_);
    } else {
        // UpdateControls() tests btnLeft_ against current_ alone, so 0 is what turns it off
        // without a screen.
        current_ = 0;
    }
    UpdateControls();
}

void FrameStrip::Edit(const std::optional<core::Screen>& after, const QString& what, int select) {
    if (!after) {
        UpdateControls();  // the duration shown again as it is
        return;
    }
    // Set before the signal, because a handler may call Refresh() or FrameAfterEdit() while
    // edited() is still being emitted.
    pending_ = select;
    emit edited(*after, what);
}

void FrameStrip::UpdateControls() {
    const bool valid =
        project_ && screen_ >= 0 && screen_ < static_cast<int>(project_->screens.size());
    // Without a screen the count of 0 turns Remove and Right off. With three frames and current_
    // at 2, 2 + 1 < 3 is false, so Right is off at the last frame.
    const int count = valid ? core::FrameCount(project_->screens[screen_]) : 0;
    btnAdd_->setEnabled(valid);
    btnDuplicate_->setEnabled(valid);
    btnRemove_->setEnabled(count > 1);
    btnLeft_->setEnabled(current_ > 0);
    btnRight_->setEnabled(current_ + 1 < count);
    spnDuration_->setEnabled(valid && core::IsAnimated(project_->screens[screen_]));
    const QSignalBlocker block(spnDuration_);
    spnDuration_->setValue(valid ? core::FramesOf(project_->screens[screen_])[current_].duration
                                 : core::kDefaultFrameDuration);
}
