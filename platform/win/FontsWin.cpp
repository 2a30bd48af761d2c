// On Windows the windows' own fonts are there: "MS Sans Serif" 8 pt (11 pixels), in which
// the captions were laid out, and "Courier New" for the row values and the source line.
#include "Fonts.h"

namespace platform {

QFont UiFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont FixedFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(11);
    return font;
}

}  // namespace platform
