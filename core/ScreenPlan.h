#pragma once
// What each screen of a project shows, and how the controller's CGRAM gets there: the codes
// of every cell, the slot each glyph gets (CgramAllocation.h), the bytes written on entering
// each screen, and every problem of the project (ScreenProblem.h). A screen with problems
// still shows what it can: a cell that has a problem, or a glyph past the slots the controller
// holds, shows a blank. Big text is drawn over the lines below its own; a character of
// those lines under it is a problem, a blank is not.
#include <vector>

#include "CgramAllocation.h"
#include "CharacterSet.h"
#include "ScreenBigFonts.h"
#include "ScreenProblem.h"
#include "ScreenProject.h"

namespace core {

struct PlannedScreen {
    std::vector<DisplayLine> codes;  // size.rows lines of size.columns character codes; frame 0
    std::vector<std::vector<DisplayLine>> moreFrames;  // an animation's codes after frame 0
    std::vector<int> glyphs;       // the glyphs it shows over all its frames, in order of first use
    std::vector<int> glyphInSlot;  // per CGRAM slot in use: the glyph shown from it, or -1
    int bytesEntering = 0;         // CGRAM bytes written on entering it in file order
};

struct ScreenPlan {
    std::vector<PlannedScreen> screens;
    std::vector<ScreenProblem> problems;  // none: the project can be exported as it is
    // Every custom character the screens may show: the project's glyphs, in their order and
    // at their indices, then the patterns of each big font, named "clock[0]" and so on.
    // The glyph indices of the plan are of this list.
    std::vector<ScreenGlyph> glyphs;
    std::vector<PlannedBigFont> bigFonts;  // one per big font of the project
    // Glyphs of one pattern (the rows the mode shows, dots only) are one character to the
    // controller: pattern[g] is the first glyph with the pattern of glyph g, and the
    // allocation is of those.
    std::vector<int> pattern;
    CgramAllocation allocation;
    int bytesPerGlyph = 8;
    int bytesInFileOrder = 0;      // showing every screen in file order, from power-up
    int bytesFromLastToFirst = 0;  // showing them from the last back to the first, from power-up
    int bytesReloading = 0;        // writing every screen's glyphs on entering it
};

ScreenPlan PlanScreens(const ScreenProject& project);

// The CGRAM while screen shows (its frame, for an animated screen), as the character set the
// display pictures take: each slot the screen uses holds its glyph (that frame of it); the
// others are blank.
TCharacterSet ScreenCgram(const ScreenProject& project, const ScreenPlan& plan, int screen,
                          int frame = 0);

// The CGRAM bytes written on entering each screen of order in turn (screen indices, repeats
// allowed), from power-up, by code that writes only the slots holding another glyph.
std::vector<int> CgramBytesForOrder(const ScreenPlan& plan, const std::vector<int>& order);

// Why the controller cannot show display, or "" when it can: the 5 x 10 font works with one
// display line only.
std::string DisplayProblem(const ScreenDisplay& display);
// Why name cannot be a glyph's name ("is empty", "starts with a digit", ...), or "".
std::string GlyphNameProblem(const std::string& name);

}  // namespace core
