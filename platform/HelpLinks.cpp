#include "HelpLinks.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

// Joins `path` to the folder of `fromObject` and removes "." and ".." steps; ".." never
// climbs above the root of the file.
QString Normalise(QString path, const QString& fromObject) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')))
        path = fromObject.left(fromObject.lastIndexOf(QLatin1Char('/')) + 1) + path;
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts << part;
    }
    return parts.isEmpty() ? QString() : QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

HelpLink Internal(const QString& path, const QString& fragment, const QString& fromObject) {
    HelpLink link;
    link.object = path.isEmpty() ? fromObject : Normalise(path, fromObject);
    if (link.object.isEmpty()) return {};
    link.kind = HelpLink::Kind::Internal;
    link.fragment = fragment;
    return link;
}

// A link as written in a page: percent-encoded, perhaps with a query and an anchor.
HelpLink Internal(const QString& target, const QString& fromObject) {
    QString path = target;
    QString fragment;
    const qsizetype hash = path.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        fragment = path.mid(hash + 1);
        path.truncate(hash);
    }
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query >= 0) path.truncate(query);
    return Internal(QUrl::fromPercentEncoding(path.toUtf8()), fragment, fromObject);
}

}  // namespace

HelpLink ResolveHelpLink(const QString& href, const QString& fromObject) {
    const QString target = href.trimmed();
    if (target.isEmpty()) return {};
    static const QRegularExpression kScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch scheme = kScheme.match(target);
    if (!scheme.hasMatch()) return Internal(target, fromObject);

    const QString name = scheme.captured(1).toLower();
    if (name == QLatin1String("http") || name == QLatin1String("https") ||
        name == QLatin1String("mailto")) {
        HelpLink link;
        link.url = QUrl(target, QUrl::TolerantMode);
        if (link.url.isValid()) link.kind = HelpLink::Kind::External;
        return link;
    }
    if (name == QLatin1String("chm")) {
        const QUrl url(target);
        const QString path = url.path(QUrl::FullyDecoded);
        return Internal(path.isEmpty() ? QStringLiteral("/") : path,
                        url.fragment(QUrl::FullyDecoded), QStringLiteral("/"));
    }
    if (name == QLatin1String("ms-its") || name == QLatin1String("its") ||
        name == QLatin1String("mk")) {
        const qsizetype separator = target.indexOf(QLatin1String("::"));
        if (separator < 0) return {};
        return Internal(target.mid(separator + 2), QStringLiteral("/"));
    }
    return {};
}

QUrl HelpObjectUrl(const QString& object, const QString& fragment) {
    QUrl url;
    url.setScheme(QStringLiteral("chm"));
    url.setPath(object);
    if (!fragment.isEmpty()) url.setFragment(fragment);
    return url;
}

}  // namespace platform
