#pragma once
// Texts between the program (QString, UTF-8 std::string) and the wide Windows API.
#include <windows.h>

#include <QString>
#include <string>

namespace platform::win {

inline std::wstring Wide(const QString& text) {
    return text.toStdWString();  // wchar_t is UTF-16 on Windows
}

inline std::wstring Wide(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdWString();
}

inline QString FromWide(const wchar_t* text, qsizetype length = -1) {
    return QString::fromWCharArray(text, length);
}

}  // namespace platform::win
