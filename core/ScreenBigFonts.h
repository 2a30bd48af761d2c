#pragma once
// How a screens project shows its big fonts: the custom characters each one needs. A font
// whose drawing needs no more than its budget is shown as drawn; one that needs more is
// shown as Fit to Eight fits it, so the display, `celvora render` and the exported code all
// show the same cells.
#include <string>

#include "BigFontCells.h"

namespace core {

struct ScreenProject;
struct ScreenPlan;

struct PlannedBigFont {
    // The custom characters the font may use: the CGRAM slots less the most glyphs a screen
    // that shows the font needs beside it.
    int budget = 0;
    BigFontCells cells;  // at most budget patterns
    int firstGlyph = 0;  // pattern p is the plan's glyph firstGlyph + p
};

// The cells of font shown through at most budget custom characters. A fit is worked out
// once for the same font, budget and ROM while the recent ones are kept, so a screen can be
// planned again at every keystroke.
BigFontCells BigFontCellsFor(const TBigFont& font, int budget, RomCode rom);

// The fit of the big font named name with the budget the screens leave it, as
// `celvora screens FILE --fit NAME` prints it (BigFontReport.h). Throws UsageError when the
// project has no big font of that name.
std::string ScreenFitReport(const ScreenProject& project, const ScreenPlan& plan,
                            const std::string& name);

}  // namespace core
