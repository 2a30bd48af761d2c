#pragma once
// Characters written as ASCII art, as the grid shows them: rows of five dots from row 0
// down, '#' lit and '.' unlit (bit 4 is the leftmost dot).
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "CharPattern.h"

// Rows not given stay empty; a row ends at its fifth dot or at its end.
inline TCharPattern Art(std::initializer_list<const char*> rows) {
    TCharPattern p{};
    int r = 0;
    for (const char* row : rows) {
        for (int c = 0; c < kDotColumns && row[c]; ++c)
            if (row[c] == '#') p[r] |= static_cast<std::uint8_t>(0x10 >> c);
        ++r;
    }
    return p;
}

// All eleven rows, blank-separated, for messages: "#.... ....." and so on.
inline QString ArtText(const TCharPattern& p) {
    QStringList rows;
    for (std::uint8_t value : p) {
        QString row;
        for (int bit = kDotColumns - 1; bit >= 0; --bit)
            row += QLatin1Char((value >> bit) & 1 ? '#' : '.');
        rows << row;
    }
    return rows.join(QLatin1Char(' '));
}
