#include "uVersionInfo.h"

// Placeholder: no version block yet.
namespace uVersionInfo {

QString CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright, LegalTrademarks,
    OriginalFilename, ProductName, ProductVersion, Comments, PreRelease = QStringLiteral("No");

void LoadVersionInfo() {}
QString GetVersionString(const QString&) { return QStringLiteral("?"); }

}  // namespace uVersionInfo
