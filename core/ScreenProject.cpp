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

int CgramSlots(FontMode mode) {
    return SlotsInUse(mode);
}

int CgramBytesPerGlyph(FontMode mode) {
    return RowsInUse(mode);
}

}  // namespace core
