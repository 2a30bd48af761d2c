// The tree of keys and the writer of the export format.
#include "RegFile.h"

#include <QStringList>
#include <algorithm>

namespace platform {
namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList parts(const QString& path) {
    return path.split(QLatin1Char('\\'));
}

// Parents before children, siblings in the registry's order, which compares names
// in upper case ("A_B" after "AB").
bool treeLess(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        const int c = a[i].toUpper().compare(b[i].toUpper());
        if (c != 0) return c < 0;
    }
    return a.size() < b.size();
}

bool isAncestorOrSelf(const QString& ancestor, const QString& path) {
    return path.size() >= ancestor.size() && sameName(path.left(ancestor.size()), ancestor) &&
           (path.size() == ancestor.size() || path[ancestor.size()] == QLatin1Char('\\'));
}

struct Root {
    const char* name;
    const char* shortName;
};
constexpr Root kRoots[] = {
    {"HKEY_CLASSES_ROOT", "HKCR"},      {"HKEY_CURRENT_USER", "HKCU"},
    {"HKEY_LOCAL_MACHINE", "HKLM"},     {"HKEY_USERS", "HKU"},
    {"HKEY_CURRENT_CONFIG", "HKCC"},    {"HKEY_DYN_DATA", nullptr},
    {"HKEY_PERFORMANCE_DATA", nullptr},
};

// A name goes into the file as it is: no line breaks, no NUL, and nothing that
// UTF-8 cannot carry (an unpaired surrogate).
bool carriesLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar(0) || c == QLatin1Char('\r') || c == QLatin1Char('\n')) return false;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) return false;
    }
    return true;
}

}  // namespace

QString CanonicalKeyPath(const QString& path) {
    QStringList list = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (list.isEmpty()) return {};
    const auto root = std::find_if(std::begin(kRoots), std::end(kRoots), [&](const Root& r) {
        return sameName(list[0], QLatin1String(r.name)) ||
               (r.shortName && sameName(list[0], QLatin1String(r.shortName)));
    });
    if (root == std::end(kRoots)) return {};
    list[0] = QLatin1String(root->name);
    for (const QString& part : list)
        if (!carriesLine(part)) return {};
    return list.join(QLatin1Char('\\'));
}

bool ValidValueName(const QString& name) {
    return carriesLine(name);
}

const RegKey* RegDocument::findKey(const QString& path) const {
    for (const RegKey& key : keys_)
        if (sameName(key.path, path)) return &key;
    return nullptr;
}

// Iterates without const so that a shared copy detaches before it is changed.
RegKey* RegDocument::findKey(const QString& path) {
    for (RegKey& key : keys_)
        if (sameName(key.path, path)) return &key;
    return nullptr;
}

bool RegDocument::keyExists(const QString& path) const {
    if (!path.contains(QLatin1Char('\\'))) return true;
    return std::any_of(keys_.begin(), keys_.end(),
                       [&](const RegKey& key) { return isAncestorOrSelf(path, key.path); });
}

RegKey& RegDocument::createKey(const QString& path) {
    if (RegKey* key = findKey(path)) return *key;
    QStringList spelled = parts(path);
    qsizetype borrowed = 1;  // the root is spelled in full already
    for (const RegKey& key : keys_) {
        const QStringList other = parts(key.path);
        qsizetype common = 0;
        while (common < std::min(other.size(), spelled.size()) &&
               sameName(other[common], spelled[common]))
            ++common;
        for (qsizetype i = borrowed; i < common; ++i) spelled[i] = other[i];
        borrowed = std::max(borrowed, common);
    }
    const auto at = std::find_if(keys_.begin(), keys_.end(), [&](const RegKey& key) {
        return treeLess(spelled, parts(key.path));
    });
    return *keys_.insert(at, RegKey{spelled.join(QLatin1Char('\\')), {}});
}

RegKey& RegDocument::appendKey(const QString& path) {
    if (RegKey* key = findKey(path)) return *key;
    keys_.append(RegKey{path, {}});
    return keys_.last();
}

void RegDocument::removeKeyTree(const QString& path) {
    keys_.removeIf([&](const RegKey& key) { return isAncestorOrSelf(path, key.path); });
}

const RegEntry* RegDocument::findValue(const RegKey& key, const QString& name) {
    for (const RegEntry& entry : key.values)
        if (sameName(entry.name, name)) return &entry;
    return nullptr;
}

void RegDocument::setValue(RegKey& key, const QString& name, const RegValue& value) {
    for (RegEntry& entry : key.values) {
        if (sameName(entry.name, name)) {
            entry.value = value;
            return;
        }
    }
    key.values.append(RegEntry{name, value});
}

bool RegDocument::deleteValue(RegKey& key, const QString& name) {
    return key.values.removeIf([&](const RegEntry& e) { return sameName(e.name, name); }) > 0;
}

// ---- writer ----

namespace {

const QLatin1String kCrLf("\r\n");

QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"')) out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

// A REG_SZ whose bytes a quoted string gives back exactly: one closing NUL and no other,
// no control character, no unpaired surrogate, and in an ASCII file printable ASCII only.
bool quotableText(const QByteArray& data, bool utf16) {
    if (data.size() < 2 || data.size() % 2 != 0) return false;
    const auto* units = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype count = data.size() / 2;
    auto unitAt = [&](qsizetype i) { return char16_t(units[2 * i] | (units[2 * i + 1] << 8)); };
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = unitAt(i);
        if (i == count - 1) return unit == 0;
        if (unit < 0x20 || (!utf16 && unit > 0x7e)) return false;
        if (QChar::isHighSurrogate(unit) && i + 1 < count - 1 &&
            QChar::isLowSurrogate(unitAt(i + 1))) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(unit)) return false;
    }
    return false;
}

// Only for quotable texts: the units before the closing NUL.
QString textOf(const QByteArray& data) {
    QString out;
    for (qsizetype i = 0; i + 2 < data.size(); i += 2)
        out += QChar(char16_t(uchar(data[i]) | (uchar(data[i + 1]) << 8)));
    return out;
}

bool isText(RegType type) {
    return type == RegType::Sz || type == RegType::ExpandSz || type == RegType::MultiSz;
}

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// What an ASCII file cannot give regedit back: a name outside ASCII, or a text that goes
// as hex (which regedit would widen byte by byte).
bool needsUtf16(const RegDocument& document) {
    for (const RegKey& key : document.keys()) {
        if (!isAscii(key.path)) return true;
        for (const RegEntry& entry : key.values) {
            if (!isAscii(entry.name)) return true;
            const RegValue& v = entry.value;
            if (isText(v.type) && !(v.type == RegType::Sz && quotableText(v.data, false)))
                return true;
        }
    }
    return false;
}

// regedit's layout: a line is broken after the comma that brings it to 77 characters
// or more, and goes on indented by two blanks.
void appendHex(QString& out, qsizetype lineLength, const QByteArray& data) {
    static const char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<uchar>(data[i]);
        out += QLatin1Char(digits[byte >> 4]);
        out += QLatin1Char(digits[byte & 15]);
        if (i == data.size() - 1) break;
        out += QLatin1Char(',');
        lineLength += 3;
        if (lineLength >= 77) {
            out += QLatin1String("\\\r\n  ");
            lineLength = 2;
        }
    }
}

void appendValue(QString& out, const RegEntry& entry, bool utf16) {
    const qsizetype start = out.size();
    out += entry.name.isEmpty() ? QStringLiteral("@") : quoted(entry.name);
    out += QLatin1Char('=');
    const RegValue& v = entry.value;
    if (v.type == RegType::Dword && v.data.size() == 4) {
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<uchar>(v.data[i]);
        out += QStringLiteral("dword:%1").arg(n, 8, 16, QLatin1Char('0'));
    } else if (v.type == RegType::Sz && quotableText(v.data, utf16)) {
        out += quoted(textOf(v.data));
    } else {
        if (v.type == RegType::Binary)
            out += QLatin1String("hex:");
        else
            out += QStringLiteral("hex(%1):").arg(static_cast<std::uint32_t>(v.type), 0, 16);
        appendHex(out, out.size() - start, v.data);
    }
    out += kCrLf;
}

}  // namespace

QByteArray WriteRegFile(const RegDocument& document, bool utf16) {
    utf16 = utf16 || needsUtf16(document);
    QString out = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n");
    for (const RegKey& key : document.keys()) {
        out += QLatin1Char('[') + key.path + QLatin1Char(']') + kCrLf;
        for (const RegEntry& entry : key.values) appendValue(out, entry, utf16);
        out += kCrLf;
    }
    if (!utf16) return out.toLatin1();
    // Unit by unit, so that what the document holds is written as it is.
    QByteArray bytes("\xff\xfe", 2);
    bytes.reserve(2 + out.size() * 2);
    for (QChar c : out) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

}  // namespace platform
