#pragma once
// The running executable's version strings, read once at start-up.
#include <QString>

namespace uVersionInfo {

extern QString CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright,
    LegalTrademarks, OriginalFilename, ProductName, ProductVersion, Comments, PreRelease;

void LoadVersionInfo();
// The value of key in the loaded block's "040904E4" table, or "?".
QString GetVersionString(const QString& key);

}  // namespace uVersionInfo
