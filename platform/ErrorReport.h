#pragma once
// The one funnel through which the Core-only parts report a failure that no caller is
// there to take (a damaged settings file). The program installs the error box as the
// reporter at start; until one is installed, a report goes to standard error.
#include <QString>
#include <functional>

namespace platform {

using ErrorReporter = std::function<void(const QString& message)>;
void SetErrorReporter(ErrorReporter reporter);  // an empty one restores standard error

void ReportError(const QString& message);

}  // namespace platform
