#include "Fonts.h"

namespace platform {

QFont UiFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

QFont FixedFont()
{
    // fontconfig maps "Courier New" to its metric twin, Liberation Mono.
    QFont font(QStringLiteral("Courier New"));
    font.setFamilies(QStringList{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(11);
    return font;
}

}  // namespace platform
