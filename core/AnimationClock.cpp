/*
 * Works out which frame a looping animation shows from the elapsed time alone, and words each
 * frame's bus timing as text. FrameDurations gives a list in the form FrameAt takes, empty for a
 * screen that is not animated.
 */
#include "AnimationClock.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "TimingReport.h"

namespace core {

FrameAtTime FrameAt(const std::vector<int>& durations, long long elapsed) {
    // Returning here also keeps an empty list, whose sum is 0, away from the modulo below.
    if (durations.size() < 2) return {0, std::numeric_limits<long long>::max()};
    long long loop = 0;
    for (int d : durations) loop += d;
    // A negative time counts as 0. With durations 100 and 50, time 270 leaves 120 of the 150 ms
    // loop: 20 ms into frame 1, with 30 remaining.
    long long at = std::max(0LL, elapsed) % loop;
    for (int k = 0; k < static_cast<int>(durations.size()); ++k) {
        if (at < durations[k]) return {k, durations[k] - at};
        at -= durations[k];
    }
    return {0, durations.front()};
}

std::vector<int> FrameDurations(const Screen& screen) {
    std::vector<int> durations;
    if (!IsAnimated(screen)) return durations;
    for (int k = 0; k < FrameCount(screen); ++k) durations.push_back(FrameDuration(screen, k));
    return durations;
}

std::vector<std::string> BusTimingLines(const std::vector<FrameTiming>& frames, LcdBus bus) {
    const auto at = std::find(std::begin(kLcdBuses), std::end(kLcdBuses), bus);
    // The bus's place in kLcdBuses is also its index in each frame's microseconds.
    const std::size_t b = static_cast<std::size_t>(at - std::begin(kLcdBuses));
    std::vector<std::string> lines;
    for (const FrameTiming& f : frames) {
        const double us = f.microseconds.at(b);
        std::string line = "frame " + std::to_string(f.frame) + ": " + std::to_string(f.duration) +
                           " ms, " + std::to_string(f.writes.Bytes()) +
                           (f.writes.Bytes() == 1 ? " byte, " : " bytes, ") + MillisecondsText(us) +
                           " ms";
        if (!FitsInDuration(us, f.duration))
            line += "; too slow: the bus reaches " + ReachableRate(us) + " frames a second";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace core
