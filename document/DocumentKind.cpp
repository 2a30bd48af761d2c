/*
 * Finds a document kind by its id or by a file's suffix in one fixed table of pointers. Both
 * searches take the first match and give null when none fits.
 */
#include "DocumentKind.h"

#include <array>

#include "CharDocument.h"
#include "ScreensDocument.h"
#include "SetDocument.h"

bool DocumentKind::Takes(const QString& path) const {
    // The dot belongs to the match: with suffix "LCD", "a.lcd" fits and "aLCD" does not.
    return path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive);
}

std::span<const DocumentKind* const> DocumentKinds() {
    static const std::array<const DocumentKind*, 3> kinds{&CharDocument::kKind, &SetDocument::kKind,
                                                          &ScreensDocument::kKind};
    return kinds;
}

const DocumentKind* KindOfId(QStringView id) {
    for (const DocumentKind* kind : DocumentKinds())
        if (kind->id == id) return kind;
    return nullptr;
}

const DocumentKind* KindOfFile(const QString& path) {
    for (const DocumentKind* kind : DocumentKinds())
        if (kind->Takes(path)) return kind;
    return nullptr;
}
