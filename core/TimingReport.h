#pragma once
// The timing of every animated screen of a project as text, for `celvora screens --timing`
// and the Screens window: per frame its duration, the bytes sent on entering it (address
// commands + CGRAM + DDRAM) and its time on each bus in milliseconds, a "!" after a time
// longer than the frame's duration, and for each of those a line saying which rate that
// bus reaches.
#include <string>

#include "BusTiming.h"

namespace core {

// Every animated screen's table, one after the other; "no screen has frames" when none is.
std::string TimingReport(const ScreenProject& project, const ScreenPlan& plan);
// One screen's table (its frames, which may be one).
std::string ScreenTimingText(const ScreenProject& project, const ScreenPlan& plan, int screen);
// "2.83" (milliseconds, two decimals).
std::string MillisecondsText(double microseconds);

}  // namespace core
