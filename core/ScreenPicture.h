#pragma once
// A screen of a project as the controller shows it: the picture (through the display
// picture every window and `celvora render` paint with) and the same in text, and the
// report of its CGRAM slots.
#include <QImage>
#include <string>

#include "ScreenPlan.h"

namespace core {

QImage RenderScreen(const ScreenProject& project, const ScreenPlan& plan, int screen,
                    Backlight backlight, int scale);
// As DisplayArt draws a display: '#' lit, '.' unlit, every row the mode drives.
std::string ScreenArt(const ScreenProject& project, const ScreenPlan& plan, int screen);

// "8 bytes on entering it; slots: 0 battery_3, 1 plug" ("slots: none" without glyphs).
std::string ScreenSlotsText(const ScreenProject& project, const ScreenPlan& plan, int screen);
// What `celvora screens` prints: the display, then a line per screen ('screen 0 "status": '
// and its ScreenSlotsText), then the totals in file order, from the last back to the first,
// and reloading every screen's glyphs.
std::string ScreensReport(const ScreenProject& project, const ScreenPlan& plan,
                          const std::string& fileName);

}  // namespace core
