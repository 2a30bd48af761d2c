#pragma once
// The table of contents of a help file: its sitemap (.hhc), an HTML list of
// <OBJECT type="text/sitemap"> entries with "Name" and "Local" parameters, nested by <UL>.
#include <QString>
#include <vector>

namespace platform {

struct SitemapEntry {
    int depth = 0;  // 0 for the top level; one more for each enclosing list
    QString name;
    QString local;  // the link to the entry's page as written, or empty for a heading
};

inline constexpr int kMaxSitemapEntries = 5000;
inline constexpr int kMaxSitemapDepth = 16;

// The entries in document order. Entries deeper than kMaxSitemapDepth are kept at that
// depth, and reading stops after kMaxSitemapEntries entries.
std::vector<SitemapEntry> ParseSitemap(const QString& text);

// The text of an attribute value with its character references replaced.
QString DecodeEntities(const QString& text);

}  // namespace platform
