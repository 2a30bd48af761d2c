#pragma once
// A screens project: the screens a device shows on one character display, and the library
// of named glyphs (user-defined characters) they use. It is what a ".lcdscreens" file holds
// (ScreenFile.h); what each screen shows and which CGRAM slot each glyph gets follow from
// it alone (ScreenPlan.h).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BigFont.h"
#include "CharPattern.h"
#include "CharacterRom.h"
#include "DisplayPicture.h"
#include "DisplayText.h"

namespace core {

// Members of a file's object that this program does not know (such as a later version's
// transitions), each as its name and its value in compact JSON, by name. They are
// written back as they were read, so nothing of a newer file is lost by a save.
using JsonMembers = std::vector<std::pair<std::string, std::string>>;

struct ScreenDisplay {
    DisplaySize size = kDefaultDisplaySize;  // one of kDisplaySizes
    RomCode rom = RomCode::A00;
    FontMode mode = FontMode::Font5x7;       // 5 x 10 only on a display of one line
    Backlight backlight = Backlight::Green;  // how the display is drawn
    bool operator==(const ScreenDisplay&) const = default;
};

struct ScreenGlyph {
    std::string name;                   // an identifier, unique in the project
    std::optional<char32_t> character;  // the typed character it stands for, if any
    TCharPattern rows{};                // all 11 rows, whatever the mode shows; frame 0
    // An animated glyph's frames after frame 0, redefined in its slot as the screen's
    // frames go by (frame k of a screen shows frame k modulo the glyph's frames).
    std::vector<TCharPattern> moreFrames = {};
    bool operator==(const ScreenGlyph&) const = default;
};

constexpr int kDefaultFrameDuration = 250;  // milliseconds
constexpr int kMaxFrameDuration = 60000;

struct ScreenFrame {
    int duration = kDefaultFrameDuration;  // milliseconds, 1 to kMaxFrameDuration
    std::vector<std::string> lines;        // as Screen::lines
    bool operator==(const ScreenFrame&) const = default;
};

struct Screen {
    std::string name;                // unique in the project
    std::vector<std::string> lines;  // UTF-8, one a display row: "Batt:{battery_3} 73%"; frame 0
    JsonMembers extra;
    // An animation: frame 0's duration (set when the file gives the screen "frames"), and
    // the frames after it. The frames loop.
    std::optional<int> duration = {};
    std::vector<ScreenFrame> moreFrames = {};
    bool operator==(const Screen&) const = default;
};

struct ScreenProject {
    ScreenDisplay display;
    std::vector<ScreenGlyph> glyphs;
    std::vector<Screen> screens;
    std::vector<TBigFont> bigFonts;  // shown by {big:NAME:TEXT} in a line (BigText.h)
    JsonMembers extra;
    bool operator==(const ScreenProject&) const = default;
};

// The index of the glyph named name, or of the screen named name; nothing when none is.
std::optional<int> GlyphIndex(const ScreenProject& project, std::string_view name);
std::optional<int> ScreenIndex(const ScreenProject& project, std::string_view name);
std::optional<int> BigFontIndex(const ScreenProject& project, std::string_view name);

// A screen with frames (its glyphs' frames play on it); one without shows frame 0 of each.
bool IsAnimated(const Screen& screen);
int FrameCount(const Screen& screen);
int FrameCount(const ScreenGlyph& glyph);
// Frame k of a screen (its lines and duration; 0 for a screen without frames), and frame k of
// a glyph counted modulo its frames; k is any whole number from 0.
const std::vector<std::string>& FrameLines(const Screen& screen, int k);
int FrameDuration(const Screen& screen, int k);
const TCharPattern& GlyphFrame(const ScreenGlyph& glyph, int k);

// Glyphs a screen can use at once: the CGRAM slots of the mode (8 in 5 x 7, 4 in 5 x 10).
int CgramSlots(FontMode mode);
// CGRAM bytes one glyph takes to write: its rows the mode shows (8 in 5 x 7, 11 in 5 x 10).
int CgramBytesPerGlyph(FontMode mode);

}  // namespace core
