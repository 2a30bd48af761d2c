#pragma once
// The two fonts of the windows: the dialog font (Liberation Sans Narrow, 11 pixels, in place of
// "MS Sans Serif" 8 pt) and "Courier New" of 11 pixels for row values and the source line.
#include <QFont>
#include <QStringList>

namespace platform {

QFont UiFont();
QFont FixedFont();

}  // namespace platform
