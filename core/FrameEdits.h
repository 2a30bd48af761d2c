#pragma once
// The edits of a screen's frames, as the Screens window's frame strip makes them: each
// returns the screen after the edit, or nothing when the edit is not possible (a frame that
// is not there, a duration out of range, the last frame removed), so an undo step is the
// screen before and after. A screen without frames is one frame; adding one makes it an
// animation, and frame 0 gets the default duration.
#include <optional>

#include "ScreenProject.h"

namespace core {

// Every frame of screen: its duration (kDefaultFrameDuration for a screen without frames)
// and its lines.
std::vector<ScreenFrame> FramesOf(const Screen& screen);
// screen with frames in place of its own (at least one), animated.
Screen WithFrames(const Screen& screen, const std::vector<ScreenFrame>& frames);

// A blank frame after frame k, of frame k's duration.
std::optional<Screen> AddFrame(const Screen& screen, int k);
// A copy of frame k after it.
std::optional<Screen> DuplicateFrame(const Screen& screen, int k);
// Frame k taken away; never the only one.
std::optional<Screen> RemoveFrame(const Screen& screen, int k);
// Frame from moved to place to.
std::optional<Screen> MoveFrame(const Screen& screen, int from, int to);
std::optional<Screen> SetFrameDuration(const Screen& screen, int k, int duration);
std::optional<Screen> SetFrameLines(const Screen& screen, int k, std::vector<std::string> lines);

}  // namespace core
