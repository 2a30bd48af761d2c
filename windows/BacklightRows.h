#pragma once
// The backlights as the windows' boxes list them, with their captions.
#include "DisplayPicture.h"

struct BacklightRow {
    core::Backlight backlight;
    const char* caption;
};
inline constexpr BacklightRow kBacklights[] = {
    {core::Backlight::Green, "Green"},
    {core::Backlight::Blue, "Blue"},
    {core::Backlight::Amber, "Amber"},
};
