#include "Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

QString ShellUrlFor(const QString& target) {
    const int colon = target.indexOf(QLatin1Char(':'));
    const bool hasScheme = colon > 1 && !target.left(colon).contains(QLatin1Char('.'));
    return hasScheme ? target : QStringLiteral("https://") + target;
}

void ShellOpen(const QString& target) {
    QDesktopServices::openUrl(QUrl(ShellUrlFor(target), QUrl::TolerantMode));
}

}  // namespace platform
