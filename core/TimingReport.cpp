#include "TimingReport.h"

#include <cstdio>

namespace core {

namespace {

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text += std::string(width - text.size(), ' ');
    return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

std::string MillisecondsText(double microseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", microseconds / 1000);
    return text;
}

std::string ScreenTimingText(const ScreenProject& project, const ScreenPlan& plan, int screen) {
    const Screen& s = project.screens.at(screen);
    const std::vector<FrameTiming> frames = ScreenTiming(project, plan, screen);
    int loop = 0;
    for (const FrameTiming& f : frames) loop += f.duration;
    std::string out = "screen \"" + s.name + "\": " + std::to_string(frames.size()) +
                      (frames.size() == 1 ? " frame, " : " frames, ") + std::to_string(loop) +
                      " ms a loop\n";
    out += "  frame  ms     bytes (commands + CGRAM + DDRAM)";
    for (LcdBus bus : kLcdBuses) out += RightAligned(BusTag(bus), 13);
    out += "\n";
    std::string notes;
    for (const FrameTiming& f : frames) {
        const FrameWrites& w = f.writes;
        out += "  " + Padded(std::to_string(f.frame), 7) + Padded(std::to_string(f.duration), 7) +
               Padded(std::to_string(w.Bytes()) + " (" + std::to_string(w.Commands()) + " + " +
                          std::to_string(w.CgramBytes()) + " + " + std::to_string(w.DdramBytes()) +
                          ")",
                      33);
        for (std::size_t b = 0; b < std::size(kLcdBuses); ++b) {
            const double us = f.microseconds[b];
            const bool fits = FitsInDuration(us, f.duration);
            out += RightAligned(MillisecondsText(us) + (fits ? " " : "!"), 13);
            if (!fits)
                notes += "  frame " + std::to_string(f.frame) + " takes " + MillisecondsText(us) +
                         " ms of its " + std::to_string(f.duration) + " on " +
                         BusTitle(kLcdBuses[b]) + ": that bus reaches " + ReachableRate(us) +
                         " frames a second\n";
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += "\n";
    }
    return out + notes;
}

std::string TimingReport(const ScreenProject& project, const ScreenPlan& plan) {
    std::string out;
    for (int s = 0; s < static_cast<int>(project.screens.size()); ++s)
        if (IsAnimated(project.screens[s]))
            out += (out.empty() ? "" : "\n") + ScreenTimingText(project, plan, s);
    return out.empty() ? "no screen has frames\n" : out;
}

}  // namespace core
