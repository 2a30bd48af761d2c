#pragma once
// Where a link in a help page (or in the contents) leads: to a page inside the help file,
// to the web or a mail program, or nowhere.
#include <QString>
#include <QUrl>

namespace platform {

struct HelpLink {
    enum class Kind { None, Internal, External };
    Kind kind = Kind::None;
    QString object;    // Internal: the absolute path inside the file, such as "/images/a.png"
    QString fragment;  // Internal: the anchor inside the page, without "#"
    QUrl url;          // External: an http, https or mailto address
};

// Resolves href against the object that contains it. Relative paths, absolute paths,
// "#anchor", the help file links "ms-its:file.chm::/page.html" and
// "mk:@MSITStore:file.chm::/page.html", and the viewer's own "chm:" URLs are internal;
// http, https and mailto are external; everything else (file:, javascript:, ...) is none.
HelpLink ResolveHelpLink(const QString& href, const QString& fromObject);

// The viewer's URL of an object inside the help file: "chm:/dir/page.html#fragment".
QUrl HelpObjectUrl(const QString& object, const QString& fragment = {});

}  // namespace platform
