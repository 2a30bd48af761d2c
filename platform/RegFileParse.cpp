// The reader of the export format: as lenient as regedit's import, but every line it
// cannot read is counted, so the store can tell the user instead of losing it quietly.
#include <QStringDecoder>

#include "RegFile.h"

namespace platform {
namespace {

// Turns the bytes of an export file into a RegDocument. ParseRegFile decodes them to one string,
// Parser cuts that into line views, and run() checks the header and hands the rest to readLine,
// which sends each line on to readSection or readValue. The section read last decides where the
// values after it go, so lines must be taken in file order. A line that fails is recorded by
// fail() and reading goes on with the next.
const QLatin1String kHeader5("Windows Registry Editor Version 5.00");
const QLatin1String kHeader4("REGEDIT4");

// Windows-1252 at 0x80..0x9f; the other bytes are their own code points.
constexpr char16_t kCp1252High[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

// Cannot fail, since each byte gives exactly one character; that makes it the fallback of decode.
// Only 0x80..0x9f needs the table: 0x80 becomes U+20AC, while 0xe9 stays U+00E9.
QString fromCp1252(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<uchar>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xa0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

// Unit by unit, so that lone surrogates (which the registry allows) survive.
QString fromUtf16(QByteArrayView bytes, bool bigEndian) {
    // The division drops an odd last byte; decode reports it through oddLength.
    QString out(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto lo = static_cast<uchar>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<uchar>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        out[i] = QChar(char16_t(lo | (hi << 8)));
    }
    return out;
}

QString decode(const QByteArray& bytes, bool* oddLength, bool* utf16) {
    const QByteArrayView all(bytes);
    *oddLength = false;
    *utf16 = false;
    // Without a byte-order mark, a nonzero byte followed by a zero one counts as little-endian
    // UTF-16: "R" is 52 00. Big-endian is recognised by its mark alone.
    const bool le = all.startsWith("\xff\xfe") || (all.size() >= 2 && all[0] && !all[1]);
    if (le || all.startsWith("\xfe\xff")) {
        // Only a mark is cut off; in a file recognised by its zero byte the first two bytes are
        // text already.
        const QByteArrayView body =
            all.startsWith("\xff\xfe") || all.startsWith("\xfe\xff") ? all.sliced(2) : all;
        *oddLength = body.size() % 2 != 0;
        *utf16 = true;
        return fromUtf16(body, !le);
    }
    const QByteArrayView body = all.startsWith("\xef\xbb\xbf") ? all.sliced(3) : all;
    // Stateless makes a sequence cut off at the end of the file an error, instead of a state kept
    // for a next call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder works only when its result is converted to QString, so the type must be spelled
    // out: with auto, hasError() below would be asked before anything was decoded.
    QString text = utf8.decode(body);
    return utf8.hasError() ? fromCp1252(body) : text;
}

// The form in which the registry holds a text: little-endian units and a closing NUL, so "A" gives
// 41 00 00 00.
QByteArray utf16Bytes(const QString& text) {
    QByteArray out;
    out.reserve((text.size() + 1) * 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xff));
        out.append(char(c.unicode() >> 8));
    }
    return out.append(2, '\0');
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimmedLeft(QStringView s) {
    while (!s.isEmpty() && isBlank(s.front())) s = s.sliced(1);
    return s;
}

QStringView trimmedRight(QStringView s) {
    while (!s.isEmpty() && isBlank(s.back())) s.chop(1);
    return s;
}

// A quoted text at the start of s, with \\ and \" undone; any other backslash stays.
// Returns the rest of s after the closing quote, or nothing when it is missing.
std::optional<QStringView> readQuoted(QStringView s, QString& out) {
    out.clear();
    // Starts at 1 because s[0] is the opening quote, which the callers have checked.
    for (qsizetype i = 1; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"')) return s.sliced(i + 1);
        // Steps onto the escaped character, so that an escaped quote joins the text instead of
        // ending it.
        if (c == QLatin1Char('\\') && i + 1 < s.size() &&
            (s[i + 1] == QLatin1Char('\\') || s[i + 1] == QLatin1Char('"')))
            ++i;
        out += s[i];
    }
    return std::nullopt;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Takes one to maxDigits digits, so "1f" gives 31 and an empty text gives nothing. With a limit of
// 8 or less the shift loses no bits.
std::optional<std::uint32_t> readHexNumber(QStringView s, int maxDigits) {
    if (s.isEmpty() || s.size() > maxDigits) return std::nullopt;
    std::uint32_t n = 0;
    for (QChar c : s) {
        const int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        n = (n << 4) | std::uint32_t(digit);
    }
    return n;
}

// Blank input is a valid value of no bytes. Elsewhere an empty item is an error unless it is the
// last: "01,02," gives two bytes, "01,,02" gives nothing.
std::optional<QByteArray> readHexBytes(QStringView s) {
    QByteArray out;
    if (trimmedLeft(s).isEmpty()) return out;
    const auto items = s.split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QStringView item = trimmedRight(trimmedLeft(items[i]));
        if (item.isEmpty() && i == items.size() - 1 && i > 0) break;  // a trailing comma
        const auto byte = readHexNumber(item, 2);
        if (!byte) return std::nullopt;
        out.append(char(*byte));
    }
    return out;
}

// The lines are views into the text passed in, so that string must outlive the parser. An object
// is good for one run(), which moves the result out.
class Parser {
public:
    explicit Parser(const QString& text) : lines_(QStringView(text).split(QLatin1Char('\n'))) {
        for (QStringView& line : lines_)
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // A lone CR ends a line too.
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            // The part after the CR becomes the next line and is searched in its turn, so
            // "a\rb\rc" ends as three lines. It must be inserted before the truncation cuts it
            // off.
            const qsizetype cr = lines_[i].indexOf(QLatin1Char('\r'));
            if (cr < 0) continue;
            lines_.insert(i + 1, lines_[i].sliced(cr + 1));
            lines_[i].truncate(cr);
        }
    }

    RegParseResult run() {
        qsizetype first = 0;
        while (first < lines_.size() && trimmedRight(lines_[first]).isEmpty()) ++first;
        // A file of blank lines only gives an empty document and no error.
        if (first == lines_.size()) return std::move(result_);
        const QStringView header = trimmedRight(lines_[first]);
        if (header == kHeader4 || header == kHeader5) {
            regedit4_ = header == kHeader4;
            ++first;
        } else {
            // first stays where it is, so the line is still read as content and a file that begins
            // straight with a key keeps that key.
            fail(first, QStringLiteral("the file does not begin with \"%1\"").arg(kHeader5));
        }
        // The index is a member because joined() moves it past the continuation lines it takes.
        for (index_ = first; index_ < lines_.size(); ++index_) readLine();
        return std::move(result_);
    }

private:
    // Keeps the number and text of the first problem only, and counts the later ones. Lines are
    // numbered from 1, which leaves 0 to mean that none was bad.
    void fail(qsizetype index, const QString& problem) {
        if (result_.badLine == 0) {
            result_.badLine = int(index + 1);
            result_.problem = problem;
        }
        ++result_.badLineCount;
    }

    void readLine() {
        const QStringView line = trimmedRight(trimmedLeft(lines_[index_]));
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) return;
        if (line.contains(QChar(0))) return fail(index_, QStringLiteral("a NUL character"));
        if (line.startsWith(QLatin1Char('['))) return readSection(line);
        if (line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('@')))
            return readValue(line);
        fail(index_, QStringLiteral("neither a key, a value nor a comment"));
    }

    void readSection(QStringView line) {
        // Forgets the key before anything can fail; otherwise the values below a bad section would
        // land in the key before it.
        key_.clear();
        skippingKey_ = true;  // the values of a key that cannot be read go with it
        if (!line.endsWith(QLatin1Char(']')))
            return fail(index_, QStringLiteral("the key name has no closing \"]\""));
        // The line begins with "[" and ends with "]", so it has at least two characters and the
        // length cannot be negative.
        QStringView name = line.sliced(1, line.size() - 2);
        const bool remove = name.startsWith(QLatin1Char('-'));
        if (remove) name = name.sliced(1);
        const QString path = CanonicalKeyPath(name.toString());
        if (path.isEmpty()) return fail(index_, QStringLiteral("a key under no known root key"));
        skippingKey_ = false;
        // "[-HKCU\a]" takes away what the file has given so far for that key and those below it; a
        // later section can add them again.
        if (remove) {
            result_.document.removeKeyTree(path);
            skippingKey_ = true;
            return;
        }
        // A repeated section continues the first one, in its spelling. The path is kept rather
        // than a reference, which would not survive the list growing.
        key_ = result_.document.appendKey(path).path;
    }

    // Joins the lines that a trailing backslash continues.
    QString joined(QStringView line) {
        // Leaves index_ on the last line taken. "hex:01,\" followed by "  02" becomes "hex:01,02";
        // a backslash on the file's last line is dropped.
        QString out = line.toString();
        while (out.endsWith(QLatin1Char('\\')) && index_ + 1 < lines_.size()) {
            out.chop(1);
            out += trimmedRight(trimmedLeft(lines_[++index_]));
        }
        if (out.endsWith(QLatin1Char('\\'))) out.chop(1);
        return out;
    }

    void readValue(QStringView line) {
        // Errors name the line where the value starts, as joined() may move index_ on.
        const qsizetype at = index_;
        QString name;
        QStringView rest;
        if (line.startsWith(QLatin1Char('@'))) {
            rest = line.sliced(1);
        } else if (auto after = readQuoted(line, name)) {
            rest = *after;
        } else {
            return fail(at, QStringLiteral("the value name has no closing quote"));
        }
        rest = trimmedLeft(rest);
        if (!rest.startsWith(QLatin1Char('=')))
            return fail(at, QStringLiteral("the value name is not followed by \"=\""));
        rest = trimmedLeft(rest.sliced(1));
        // rest may become a view into this string, so it has to live until the data is read.
        QString continued;
        // Joined even under a skipped key: its continuation lines would otherwise reach readLine
        // on their own and count as bad.
        if (rest.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
            continued = joined(rest);
            rest = continued;
        }
        if (skippingKey_) return;
        if (key_.isEmpty()) return fail(at, QStringLiteral("a value before any key"));
        if (!ValidValueName(name))
            return fail(at, QStringLiteral("a value name that cannot be stored"));
        // Cannot be null: key_ names a section that appendKey returned, and readSection clears it
        // before it removes any key.
        RegKey& key = *result_.document.findKey(key_);
        if (rest == QLatin1String("-")) {
            RegDocument::deleteValue(key, name);
            return;
        }
        if (auto value = readData(rest)) return RegDocument::setValue(key, name, *value);
        fail(at, QStringLiteral("the value's data cannot be read"));
    }

    std::optional<RegValue> readData(QStringView data) const {
        if (data.startsWith(QLatin1Char('"'))) {
            QString text;
            const auto after = readQuoted(data, text);
            if (!after || !after->isEmpty() || text.contains(QChar(0))) return std::nullopt;
            return RegValue{RegType::Sz, utf16Bytes(text)};
        }
        const QLatin1String dword("dword:");
        if (data.startsWith(dword, Qt::CaseInsensitive)) {
            const auto n = readHexNumber(data.sliced(dword.size()), 8);
            if (!n) return std::nullopt;
            QByteArray bytes(4, '\0');
            // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
            for (int i = 0; i < 4; ++i) bytes[i] = char((*n >> (8 * i)) & 0xff);
            return RegValue{RegType::Dword, bytes};
        }
        if (!data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) return std::nullopt;
        data = data.sliced(3);
        RegType type = RegType::Binary;
        if (data.startsWith(QLatin1Char('('))) {
            const qsizetype close = data.indexOf(QLatin1Char(')'));
            if (close < 0) return std::nullopt;
            // The type number is hexadecimal, so hex(b) is type 11. It is not checked against the
            // named types.
            const auto n = readHexNumber(data.sliced(1, close - 1), 8);
            if (!n) return std::nullopt;
            type = RegType(*n);
            data = data.sliced(close + 1);
        }
        if (!data.startsWith(QLatin1Char(':'))) return std::nullopt;
        auto bytes = readHexBytes(data.sliced(1));
        if (!bytes) return std::nullopt;
        const bool text =
            type == RegType::Sz || type == RegType::ExpandSz || type == RegType::MultiSz;
        // REGEDIT4 files carry texts in the 8-bit code page; the registry keeps UTF-16.
        if (regedit4_ && text) {
            // The file's bytes bring their own closing NUL, so the one utf16Bytes adds is taken
            // off again: 41 00 becomes 41 00 00 00.
            QByteArray wide = utf16Bytes(fromCp1252(*bytes));
            wide.chop(2);
            bytes = wide;
        }
        return RegValue{type, *bytes};
    }

    QList<QStringView> lines_;
    qsizetype index_ = 0;
    bool regedit4_ = false;
    QString key_;  // the key that takes the values, empty before the first
    // Set after a bad or a deleting section, whose values are dropped without an error; an empty
    // key_ without it means that no section has come yet.
    bool skippingKey_ = false;
    RegParseResult result_;
};

}  // namespace

RegParseResult ParseRegFile(const QByteArray& bytes) {
    bool oddLength = false;
    bool utf16 = false;
    const QString text = decode(bytes, &oddLength, &utf16);
    RegParseResult result = Parser(text).run();
    result.utf16 = utf16;
    // Reported only when no line was bad, because the cut character comes last and badLine names
    // the first problem.
    if (oddLength && result.badLine == 0) {
        result.badLine = int(text.count(QLatin1Char('\n')) + 1);
        result.problem = QStringLiteral("the file ends in the middle of a character");
        ++result.badLineCount;
    }
    return result;
}

}  // namespace platform
