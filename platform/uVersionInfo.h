#pragma once
// The running executable's version strings, read once at start-up from its version block
// (string table "040904E4", US English, code page 1252).
#include <QByteArray>
#include <QString>

namespace uVersionInfo {

// Empty, and PreRelease "No", until loaded or when the executable has no version block.
extern QString CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright,
    LegalTrademarks, OriginalFilename, ProductName, ProductVersion, Comments, PreRelease;

// Fills the eleven texts from the running executable's version block.
void LoadVersionInfo();
// The same, from the version block of the file at path.
void LoadVersionInfoFrom(const QString& path);
// The same, from a block already in memory (an empty one means: no version block).
void LoadVersionInfoFromBlock(const QByteArray& block);

// The value of key in the loaded block's "040904E4" table up to its first NUL, or "?".
QString GetVersionString(const QString& key);

}  // namespace uVersionInfo
