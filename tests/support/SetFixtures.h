#pragma once
// A character set whose eight characters tell each other apart, and where each of them
// stands in a set document after moves.
#include <QString>

#include "CharacterSet.h"
#include "SetDocument.h"

// Slot n has rows 0 to n lit at the left, and n + 1 in row 9, which 5 x 7 mode hides.
inline TCharacterSet NumberedSet(FontMode mode = FontMode::Font5x7) {
    TCharacterSet set;
    set.mode = mode;
    for (int slot = 0; slot < kSetSlots; ++slot) {
        for (int row = 0; row <= slot; ++row) set.patterns[slot][row] = 0x10;
        set.patterns[slot][9] = static_cast<std::uint8_t>(slot + 1);
    }
    return set;
}

// Which of NumberedSet's characters stands in each slot: "01234567" as loaded, '?' for
// one that is none of them.
inline QString SlotOrder(const SetDocument& doc) {
    const TCharacterSet numbered = NumberedSet();
    QString order;
    for (int slot = 0; slot < kSetSlots; ++slot) {
        int found = -1;
        for (int n = 0; n < kSetSlots; ++n)
            if (doc.Slot(slot)->Pattern() == numbered.patterns[n]) found = n;
        order += found < 0 ? QLatin1Char('?') : QChar('0' + found);
    }
    return order;
}
