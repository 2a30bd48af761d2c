#pragma once
// A compact text of a parsed document, for comparing in tables:
//   [HKEY_CURRENT_USER\A]
//   Top=4:c8000000        (name=type:data in hex; the default value is @)
#include <QStringList>

#include "RegFile.h"

inline QString regDump(const platform::RegDocument& document) {
    QStringList lines;
    for (const platform::RegKey& key : document.keys()) {
        lines << QLatin1Char('[') + key.path + QLatin1Char(']');
        for (const platform::RegEntry& e : key.values)
            lines << QStringLiteral("%1=%2:%3")
                         .arg(e.name.isEmpty() ? QStringLiteral("@") : e.name)
                         .arg(static_cast<std::uint32_t>(e.value.type), 0, 16)
                         .arg(QString::fromLatin1(e.value.data.toHex()));
    }
    return lines.join(QLatin1Char('\n'));
}

// The registry's bytes of a text: UTF-16LE with its closing NUL.
inline QByteArray wideBytes(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xff));
        out.append(char(c.unicode() >> 8));
    }
    return out.append(2, '\0');
}

inline QString wideHex(const QString& text) {
    return QString::fromLatin1(wideBytes(text).toHex());
}

// A file as regedit exports it: UTF-16LE with BOM.
inline QByteArray utf16File(const QString& text) {
    return QByteArray("\xff\xfe", 2) + wideBytes(text).chopped(2);
}
