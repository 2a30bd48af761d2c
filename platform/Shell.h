#pragma once
// Opens a web address or a mail link in the user's default program.
#include <QString>

namespace platform {

// A bare host name gets an https scheme; the result of the launch is not reported.
void ShellOpen(const QString& target);
// The URL ShellOpen hands to the desktop for target.
QString ShellUrlFor(const QString& target);

}  // namespace platform
