#include "HelpCodePage.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <array>

namespace platform {

namespace {

// 0x80 to 0x9F of windows-1252; the five unassigned bytes keep their own code.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsWindows1252(const QByteArray& name) {
    // Pages that say Latin-1 or ASCII are read as windows-1252, as web browsers do.
    static const QByteArray kNames[] = {"windows-1252", "cp1252", "x-cp1252",      "iso-8859-1",
                                        "iso8859-1",    "latin1", "latin-1",       "l1",
                                        "us-ascii",     "ascii",  "ansi_x3.4-1968"};
    const QByteArray lower = name.toLower();
    for (const QByteArray& known : kNames)
        if (lower == known) return true;
    return false;
}

QString DecodeAs(const QByteArray& bytes, const QByteArray& name) {
    if (IsWindows1252(name)) return DecodeWindows1252(bytes);
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid()) return DecodeWindows1252(bytes);
    return decoder.decode(bytes);
}

}  // namespace

QByteArray CodePageForLcid(quint32 lcid) {
    switch (lcid & 0x3FF) {  // the primary language
        case 0x01:
            return "windows-1256";  // Arabic
        case 0x04:
            return (lcid & 0xFFFF) == 0x0404 || (lcid & 0xFFFF) == 0x0C04 ||
                           (lcid & 0xFFFF) == 0x1404
                       ? "Big5"
                       : "GBK";  // Chinese
        case 0x05:
        case 0x0E:
        case 0x15:
        case 0x18:
        case 0x1A:
        case 0x1B:
        case 0x1C:
        case 0x24:
            return "windows-1250";  // Central European
        case 0x02:
        case 0x19:
        case 0x22:
        case 0x23:
        case 0x2F:
            return "windows-1251";  // Cyrillic
        case 0x08:
            return "windows-1253";  // Greek
        case 0x0D:
            return "windows-1255";  // Hebrew
        case 0x11:
            return "Shift_JIS";  // Japanese
        case 0x12:
            return "windows-949";  // Korean
        case 0x1E:
            return "windows-874";  // Thai
        case 0x1F:
            return "windows-1254";  // Turkish
        case 0x25:
        case 0x26:
        case 0x27:
            return "windows-1257";  // Baltic
        case 0x2A:
            return "windows-1258";  // Vietnamese
        default:
            return "windows-1252";
    }
}

QByteArray DeclaredCharset(const QByteArray& page) {
    static const QRegularExpression kCharset(
        QStringLiteral(R"(<meta\b[^>]*?\bcharset\s*=\s*["']?\s*([A-Za-z0-9_.:-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QByteArray head = page.left(4096);
    const qsizetype body = head.toLower().indexOf("<body");
    if (body >= 0) head.truncate(body);
    const QRegularExpressionMatch match = kCharset.match(QString::fromLatin1(head));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

QString DecodeHelpText(const QByteArray& bytes, const QByteArray& fileCodePage) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16).decode(bytes);
    const QByteArray declared = DeclaredCharset(bytes);
    return DecodeAs(bytes, declared.isEmpty() ? fileCodePage : declared);
}

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<uchar>(c);
        *out++ = byte >= 0x80 && byte <= 0x9F ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

}  // namespace platform
