#include "uVersionInfo.h"

#include <QtEndian>

#include "VersionApi.h"

namespace uVersionInfo {

QString CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright, LegalTrademarks,
    OriginalFilename, ProductName, ProductVersion, Comments, PreRelease = QStringLiteral("No");

namespace {

// The loaded block, kept for GetVersionString until program end.
QByteArray Buffer;

struct Key {
    QString* text;
    const char* name;
};

const Key kKeys[] = {
    {&CompanyName, "CompanyName"},
    {&FileDescription, "FileDescription"},
    {&FileVersion, "FileVersion"},
    {&InternalName, "InternalName"},
    {&LegalCopyright, "LegalCopyright"},
    {&LegalTrademarks, "LegalTrademarks"},
    {&OriginalFilename, "OriginalFilename"},
    {&ProductName, "ProductName"},
    {&ProductVersion, "ProductVersion"},
    {&Comments, "Comments"},
    {&PreRelease, "Pre-Release"},
};

void ResetTexts() {
    for (const Key& key : kKeys) key.text->clear();
    PreRelease = QStringLiteral("No");
}

}  // namespace

void LoadVersionInfoFromBlock(const QByteArray& block) {
    ResetTexts();
    Buffer = block;
    if (Buffer.isEmpty()) return;
    for (const Key& key : kKeys) *key.text = GetVersionString(QString::fromLatin1(key.name));
}

void LoadVersionInfoFrom(const QString& path) {
    quint32 handle = 0;
    const quint32 size = platform::GetFileVersionInfoSize(path, &handle);
    QByteArray block(qsizetype(size), '\0');
    if (size != 0) platform::GetFileVersionInfo(path, handle, size, block.data());
    LoadVersionInfoFromBlock(block);
}

void LoadVersionInfo() {
    LoadVersionInfoFrom(platform::RunningExecutablePath());
}

QString GetVersionString(const QString& key) {
    const void* value = nullptr;
    quint32 length = 0;
    const QString path = QStringLiteral("\\StringFileInfo\\040904E4\\") + key;
    if (!platform::VerQueryValue(Buffer.constData(), quint32(Buffer.size()), path, &value, &length))
        return QStringLiteral("?");
    // The length bounds the read (a damaged block may lack the NUL); the NUL ends the text.
    const auto* chars = static_cast<const uchar*>(value);
    QString text;
    for (quint32 i = 0; i < length; ++i) {
        const char16_t c = qFromLittleEndian<quint16>(chars + 2 * i);
        if (c == 0) break;
        text += QChar(c);
    }
    return text;
}

}  // namespace uVersionInfo
