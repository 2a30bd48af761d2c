#pragma once
// The editor's LCD preview as a picture: a lead ROM character, the character, and a follow
// ROM character on the glass of the 54 x 39 preview screen.
#include <QImage>

#include "CharPattern.h"

namespace core {

constexpr int kPreviewScaleMax = 64;

// The base picture is the program's preview screen (":/images/preview_screen.png").
// Rows 8 to 10 of all three characters show only in 5 x 10 mode. The result is scaled by
// scale (1 to kPreviewScaleMax) without smoothing, so every dot stays a sharp square.
QImage RenderPreview(const QImage& base, const TCharPattern& pattern, FontMode mode, int leadCode,
                     int followCode, int scale);

}  // namespace core
