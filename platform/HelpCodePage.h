#pragma once
// The texts of a help file (pages, contents) in the code page they were written in. Qt's
// HTML reader knows only UTF-8, UTF-16 and Latin-1, so pages are decoded here first.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {

// The Windows code page of a locale, as an encoding name ("windows-1252" when unknown).
QByteArray CodePageForLcid(quint32 lcid);

// The encoding a page declares in its head (a <meta> charset), or an empty name.
QByteArray DeclaredCharset(const QByteArray& page);

// Decodes a text: a byte-order mark wins, then the page's own declaration, then the
// code page of the help file. Windows-1252 is decoded even where Qt has no such codec.
QString DecodeHelpText(const QByteArray& bytes, const QByteArray& fileCodePage);

// Windows-1252 by table: the characters Latin-1 leaves as control codes (0x80 to 0x9F).
QString DecodeWindows1252(const QByteArray& bytes);

}  // namespace platform
