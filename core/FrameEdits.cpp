/*
 * Each edit checks its arguments, unrolls the screen into one flat list with FramesOf, changes
 * that list and packs it back with WithFrames. Frame 0 is kept in the screen's own lines and
 * duration, and the later frames in moreFrames. The caller's screen stays as it was; nullopt means
 * the edit was refused or would change nothing.
 */
#include "FrameEdits.h"

#include <algorithm>

namespace core {

namespace {

bool Has(const Screen& screen, int k) {
    return k >= 0 && k < FrameCount(screen);
}

}  // namespace

std::vector<ScreenFrame> FramesOf(const Screen& screen) {
    std::vector<ScreenFrame> frames{
        {screen.duration.value_or(kDefaultFrameDuration), screen.lines}};
    frames.insert(frames.end(), screen.moreFrames.begin(), screen.moreFrames.end());
    return frames;
}

Screen WithFrames(const Screen& screen, const std::vector<ScreenFrame>& frames) {
    Screen out = screen;
    out.lines = frames.front().lines;
    out.duration = frames.front().duration;
    // frames must hold at least one entry: front() and begin() + 1 are undefined on an empty
    // vector.
    out.moreFrames.assign(frames.begin() + 1, frames.end());
    return out;
}

std::optional<Screen> AddFrame(const Screen& screen, int k) {
    if (!Has(screen, k)) return std::nullopt;
    std::vector<ScreenFrame> frames = FramesOf(screen);
    frames.insert(frames.begin() + k + 1, ScreenFrame{frames[k].duration, {}});
    return WithFrames(screen, frames);
}

std::optional<Screen> DuplicateFrame(const Screen& screen, int k) {
    if (!Has(screen, k)) return std::nullopt;
    std::vector<ScreenFrame> frames = FramesOf(screen);
    frames.insert(frames.begin() + k + 1, frames[k]);
    return WithFrames(screen, frames);
}

std::optional<Screen> RemoveFrame(const Screen& screen, int k) {
    if (!Has(screen, k) || FrameCount(screen) < 2) return std::nullopt;
    std::vector<ScreenFrame> frames = FramesOf(screen);
    frames.erase(frames.begin() + k);
    return WithFrames(screen, frames);
}

std::optional<Screen> MoveFrame(const Screen& screen, int from, int to) {
    if (!Has(screen, from) || !Has(screen, to) || from == to) return std::nullopt;
    std::vector<ScreenFrame> frames = FramesOf(screen);
    const ScreenFrame moved = frames[from];
    frames.erase(frames.begin() + from);
    // to counts places after the erase, so moving 0 to 2 in A B C gives B C A; the last index is
    // then end(), still a valid place to insert.
    frames.insert(frames.begin() + to, moved);
    return WithFrames(screen, frames);
}

std::optional<Screen> SetFrameDuration(const Screen& screen, int k, int duration) {
    if (!Has(screen, k) || duration < 1 || duration > kMaxFrameDuration) return std::nullopt;
    std::vector<ScreenFrame> frames = FramesOf(screen);
    // A still screen passes even with the default duration, because storing one is what makes it
    // animated.
    if (IsAnimated(screen) && frames[k].duration == duration) return std::nullopt;
    frames[k].duration = duration;
    return WithFrames(screen, frames);
}

std::optional<Screen> SetFrameLines(const Screen& screen, int k, std::vector<std::string> lines) {
    if (!Has(screen, k)) return std::nullopt;
    std::vector<ScreenFrame> frames = FramesOf(screen);
    if (frames[k].lines == lines) return std::nullopt;
    frames[k].lines = std::move(lines);
    // WithFrames would store a duration and turn a still screen into an animation, so only the
    // lines are replaced.
    if (!IsAnimated(screen)) {
        Screen out = screen;
        out.lines = frames[0].lines;
        return out;
    }
    return WithFrames(screen, frames);
}

}  // namespace core
