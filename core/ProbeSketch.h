#pragma once
// The sketch that shows the ROM probe (RomProbeCodes) on a 16 x 2 display, for a user to
// run and compare with the questions of `celvora rom --identify`.
//
// The first line shows each code after its place number, "1x 2x 3x 4x 5x"; the second
// says what to run next. Digits, letters and "-" look alike in every known ROM.
#include <string>
#include <vector>

#include "DisplayText.h"

namespace core {

// The codes of the two lines, 16 each, as the display shows them after the sketch (the
// rest of each line blank).
std::vector<DisplayLine> ProbeScreen();

// A whole Arduino sketch (LiquidCrystal on the pins of the Arduino examples) that shows
// ProbeScreen and stops.
std::string RenderProbeSketch();

}  // namespace core
