#pragma once
// Colours of the grid that must stand out in any palette, light or dark: contrast ratios
// as WCAG 2 defines them (1:1 to 21:1).
#include <QColor>

#include "Contrast.h"

using platform::ContrastRatio;
// A lit dot: black, unless black shows less than 4.5:1 against the unlit fill (a dark
// palette), then white, which always shows more than that there.
QColor LitDotColour(const QColor& unlitFill);
// preferred where it shows at least minimum:1 against background, otherwise black or
// white, whichever shows more.
QColor MarkColour(const QColor& preferred, const QColor& background, double minimum = 3.0);
