#include "HelpSitemap.h"

#include <QHash>
#include <utility>

namespace platform {

namespace {

struct Tag {
    QString name;                        // lower case, with a leading "/" for an end tag
    QHash<QString, QString> attributes;  // names in lower case
};

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
           c == QLatin1Char(':') || c == QLatin1Char('.');
}

// Reads the tag that starts at text[at] == '<' and moves `at` past it.
Tag ReadTag(const QString& text, qsizetype& at) {
    Tag tag;
    const qsizetype size = text.size();
    qsizetype i = at + 1;
    if (i < size && text[i] == QLatin1Char('/')) {
        tag.name = QStringLiteral("/");
        ++i;
    }
    while (i < size && IsNameChar(text[i])) tag.name += text[i++].toLower();
    while (i < size && text[i] != QLatin1Char('>')) {
        if (!IsNameChar(text[i])) {
            ++i;
            continue;
        }
        QString name;
        while (i < size && IsNameChar(text[i])) name += text[i++].toLower();
        while (i < size && text[i].isSpace()) ++i;
        QString value;
        if (i < size && text[i] == QLatin1Char('=')) {
            ++i;
            while (i < size && text[i].isSpace()) ++i;
            if (i < size && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
                const QChar quote = text[i++];
                const qsizetype end = text.indexOf(quote, i);
                const qsizetype stop = end < 0 ? size : end;
                value = text.mid(i, stop - i);
                i = end < 0 ? size : end + 1;
            } else {
                while (i < size && !text[i].isSpace() && text[i] != QLatin1Char('>'))
                    value += text[i++];
            }
        }
        tag.attributes.insert(name, DecodeEntities(value));
    }
    at = i < size ? i + 1 : size;
    return tag;
}

}  // namespace

QString DecodeEntities(const QString& text) {
    if (!text.contains(QLatin1Char('&'))) return text;
    static const QHash<QString, QString> kNamed = {{QStringLiteral("amp"), QStringLiteral("&")},
                                                   {QStringLiteral("lt"), QStringLiteral("<")},
                                                   {QStringLiteral("gt"), QStringLiteral(">")},
                                                   {QStringLiteral("quot"), QStringLiteral("\"")},
                                                   {QStringLiteral("apos"), QStringLiteral("'")},
                                                   {QStringLiteral("nbsp"), QString(QChar(0xA0))}};
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i + 1);
        if (text[i] != QLatin1Char('&') || semicolon < 0 || semicolon - i > 10) {
            out += text[i++];
            continue;
        }
        const QString name = text.mid(i + 1, semicolon - i - 1);
        QString replacement;
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = name.size() > 1 && name[1].toLower() == QLatin1Char('x');
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
                replacement = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else {
            replacement = kNamed.value(name.toLower());
        }
        if (replacement.isEmpty()) {
            out += text[i++];
            continue;
        }
        out += replacement;
        i = semicolon + 1;
    }
    return out;
}

std::vector<SitemapEntry> ParseSitemap(const QString& text) {
    std::vector<SitemapEntry> entries;
    int lists = 0;
    bool inEntry = false;
    SitemapEntry entry;
    qsizetype at = 0;
    while (at < text.size() && int(entries.size()) < kMaxSitemapEntries) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), at);
        if (open < 0) break;
        if (text.mid(open, 4) == QLatin1String("<!--")) {
            const qsizetype close = text.indexOf(QLatin1String("-->"), open + 4);
            at = close < 0 ? text.size() : close + 3;
            continue;
        }
        at = open;
        const Tag tag = ReadTag(text, at);
        if (tag.name == QLatin1String("ul")) {
            ++lists;
        } else if (tag.name == QLatin1String("/ul")) {
            lists = qMax(0, lists - 1);
        } else if (tag.name == QLatin1String("object")) {
            inEntry = tag.attributes.value(QStringLiteral("type"))
                          .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
            entry = SitemapEntry{qBound(0, lists - 1, kMaxSitemapDepth), {}, {}};
        } else if (tag.name == QLatin1String("param") && inEntry) {
            const QString name = tag.attributes.value(QStringLiteral("name"));
            const QString value = tag.attributes.value(QStringLiteral("value")).trimmed();
            if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 &&
                entry.name.isEmpty())
                entry.name = value;
            if (name.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 &&
                entry.local.isEmpty())
                entry.local = value;
        } else if (tag.name == QLatin1String("/object") && inEntry) {
            inEntry = false;
            if (entry.name.isEmpty()) entry.name = entry.local;
            if (!entry.name.isEmpty()) entries.push_back(std::move(entry));
        }
    }
    return entries;
}

}  // namespace platform
