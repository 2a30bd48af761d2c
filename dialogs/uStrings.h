#pragma once
// Blank trimming for the tip lines. Only the blank (code 32) goes: tabs, line ends and
// the non-breaking space stay. Each returns a new text and leaves its argument alone.
#include <QString>

namespace uStrings {

QString StripTrailingSpaces(const QString& text);
QString StripLeadingSpaces(const QString& text);
QString StripSpaces(const QString& text);  // StripLeadingSpaces(StripTrailingSpaces(text))

}  // namespace uStrings
