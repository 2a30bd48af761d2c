#pragma once
// A screen's animation as a picture file that plays by itself (for a README or a shop
// page): every frame drawn as the controller shows it, each held for its duration, looping.
// APNG (a PNG that plays; viewers without animation show frame 0) or GIF (its delays are
// in hundredths of a second, so a frame's duration is rounded to the nearest, at least 1).
#include <QByteArray>
#include <QImage>
#include <vector>

#include "DisplayPicture.h"
#include "ScreenPlan.h"

namespace core {

// Frame k of screen as the controller shows it.
QImage RenderFrame(const ScreenProject& project, const ScreenPlan& plan, int screen, int k,
                   Backlight backlight, int scale);

struct AnimatedFrame {
    QImage picture;    // all of one size
    int duration = 0;  // milliseconds, at least 1
};

// The whole file; frames is not empty.
QByteArray EncodeApng(const std::vector<AnimatedFrame>& frames);
QByteArray EncodeGif(const std::vector<AnimatedFrame>& frames);

// Every frame of screen (one for a screen without frames, shown for a second).
std::vector<AnimatedFrame> ScreenAnimation(const ScreenProject& project, const ScreenPlan& plan,
                                           int screen, Backlight backlight, int scale);

}  // namespace core
