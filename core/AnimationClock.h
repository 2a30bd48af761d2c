#pragma once
// Which frame of a looping animation shows a time after its frame 0 began, and how long
// that frame still shows: what a player asks each time its timer fires, so that late timers
// never add up to a drift.
#include <string>
#include <vector>

#include "BusTiming.h"

namespace core {

struct FrameAtTime {
    int frame = 0;
    long long remaining = 0;  // milliseconds until the next frame
};

// durations: milliseconds, each at least 1 (one frame or none: frame 0, for ever).
FrameAtTime FrameAt(const std::vector<int>& durations, long long elapsed);

// The durations of screen's frames (none for a screen without frames).
std::vector<int> FrameDurations(const Screen& screen);

// Per frame, as the Screens window lists it for one bus: "frame 2: 60 ms, 12 bytes, 3.72
// ms", and for a frame the bus cannot send within its duration "; too slow: the bus
// reaches 8.1 frames a second".
std::vector<std::string> BusTimingLines(const std::vector<FrameTiming>& frames, LcdBus bus);

}  // namespace core
