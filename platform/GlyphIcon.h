#pragma once
// The menu and tool-bar pictures (":/images/NAME.png" and its @2x form), drawn with black
// outlines for a light tool bar and, as NAME-dark.png, with light ones for a dark tool bar.
// The icon shows the form that stands out on the application palette's window colour at
// the moment it is drawn, so it follows a change of the desktop's colour scheme.
#include <QIcon>

namespace platform {

QIcon GlyphIcon(const QString& name);

}  // namespace platform
