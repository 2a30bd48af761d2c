// The Screens window's frames: the selected screen's frame strip under its text, and under
// that the player (side by side they made the window wider than a laptop's screen), which
// plays the frames on the window's display with their timing on the chosen bus. The frame
// selected is the document's: the text box and the display show it.
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "AnimationPlayer.h"
#include "FrameStrip.h"
#include "ScreensDocument.h"
#include "uScreens.h"

QLayout* TfrmScreens::buildFrames() {
    frameStrip = new FrameStrip(this);
    player = new AnimationPlayer(this);
    player->DrawOn(imgDisplay);
    auto* row = new QVBoxLayout;
    row->addWidget(frameStrip);
    row->addWidget(player);

    connect(frameStrip, &FrameStrip::currentFrameChanged, project_, &ScreensDocument::SelectFrame);
    connect(frameStrip, &FrameStrip::edited, this,
            [this](const core::Screen& after, const QString& what) {
                project_->ReplaceScreen(project_->SelectedScreen(), after, what,
                                        frameStrip->FrameAfterEdit());
            });
    // Stopped, the frame on show is the one the text box edits.
    connect(player, &AnimationPlayer::playingChanged, this, [this](bool playing) {
        if (!playing && !showingFrames_) project_->SelectFrame(player->Frame());
    });
    return row;
}

// After the display's own drawing of the screen: the frame selected, or the one playing.
void TfrmScreens::showFrames() {
    const core::ScreenProject* project = &project_->Project();
    const int screen = project_->SelectedScreen();
    const bool newScreen = screen != framesScreen_;
    framesScreen_ = screen;
    showingFrames_ = true;
    {
        const QSignalBlocker block(frameStrip);
        if (newScreen)
            frameStrip->SetScreen(project, screen);
        else
            frameStrip->Refresh();
        frameStrip->SetCurrentFrame(project_->SelectedFrame());
    }
    if (newScreen)
        player->SetScreen(project, screen);
    else
        player->Refresh();
    if (!player->IsPlaying()) player->ShowFrame(project_->SelectedFrame());
    showingFrames_ = false;
}
