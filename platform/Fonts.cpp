#include "Fonts.h"

namespace platform {

// Liberation Sans Narrow: at 11 pixels the windows' captions fit the boxes that were
// laid out for "MS Sans Serif" 8 pt; the full-width Liberation Sans runs about 5% over.
QFont UiFont() {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setFamilies(
        QStringList{QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont FixedFont() {
    // fontconfig maps "Courier New" to its metric twin, Liberation Mono.
    QFont font(QStringLiteral("Courier New"));
    font.setFamilies(QStringList{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(11);
    return font;
}

}  // namespace platform
