#include "DotColours.h"

QColor LitDotColour(const QColor& unlitFill) {
    const QColor black(Qt::black);
    return ContrastRatio(black, unlitFill) >= 4.5 ? black : QColor(Qt::white);
}

QColor MarkColour(const QColor& preferred, const QColor& background, double minimum) {
    if (ContrastRatio(preferred, background) >= minimum) return preferred;
    return platform::IsLightSurface(background) ? QColor(Qt::black) : QColor(Qt::white);
}
