#pragma once
// Contrast between two colours as WCAG 2 defines it (1:1 to 21:1), for the colours that
// must stand out in any palette, light or dark.
#include <QColor>

namespace platform {

double ContrastRatio(const QColor& a, const QColor& b);
// Whether black shows at least as well as white on background: a light surface.
bool IsLightSurface(const QColor& background);

}  // namespace platform
