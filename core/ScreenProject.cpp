/*
 * Finds the parts of a screens project by name and gives the frames and CGRAM sizes that follow
 * from it. Frame 0 is kept in the screen or glyph itself and the later ones in moreFrames, so
 * frame k is entry k - 1 there.
 */
#include "ScreenProject.h"

#include "CharacterSet.h"
#include "LcdChar.h"

namespace core {

namespace {

template <typename List>
std::optional<int> IndexByName(const List& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

std::optional<int> GlyphIndex(const ScreenProject& project, std::string_view name) {
    return IndexByName(project.glyphs, name);
}

std::optional<int> ScreenIndex(const ScreenProject& project, std::string_view name) {
    return IndexByName(project.screens, name);
}

std::optional<int> BigFontIndex(const ScreenProject& project, std::string_view name) {
    return IndexByName(project.bigFonts, name);
}

// A duration alone is enough, so a screen with a single frame can still be animated.
bool IsAnimated(const Screen& screen) {
    return screen.duration.has_value() || !screen.moreFrames.empty();
}

int FrameCount(const Screen& screen) {
    return 1 + static_cast<int>(screen.moreFrames.size());
}

int FrameCount(const ScreenGlyph& glyph) {
    return 1 + static_cast<int>(glyph.moreFrames.size());
}

// With 3 frames, k = 4 wraps to 1 and reads moreFrames[0]. The result refers into screen, so it
// must not outlive it.
const std::vector<std::string>& FrameLines(const Screen& screen, int k) {
    k %= FrameCount(screen);
    return k == 0 ? screen.lines : screen.moreFrames[k - 1].lines;
}

int FrameDuration(const Screen& screen, int k) {
    if (!IsAnimated(screen)) return 0;
    k %= FrameCount(screen);
    return k == 0 ? screen.duration.value_or(kDefaultFrameDuration)
                  : screen.moreFrames[k - 1].duration;
}

const TCharPattern& GlyphFrame(const ScreenGlyph& glyph, int k) {
    k %= FrameCount(glyph);
    return k == 0 ? glyph.rows : glyph.moreFrames[k - 1];
}

int CgramSlots(FontMode mode) {
    return SlotsInUse(mode);
}

int CgramBytesPerGlyph(FontMode mode) {
    return RowsInUse(mode);
}

}  // namespace core
