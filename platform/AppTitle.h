#pragma once
// The application title ("Celvora"): the caption of the program's message boxes and the
// start of the Tip of the Day's caption. Kept apart from Qt's application display name,
// which Qt would append to every other window's title.
#include <QString>

namespace platform {

QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace platform
