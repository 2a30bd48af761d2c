#include "CharacterSet.h"

bool HasHiddenData(const TCharacterSet& set) {
    const int inUse = SlotsInUse(set.mode);
    for (int slot = 0; slot < kSetSlots; ++slot) {
        const int firstHiddenRow = slot < inUse ? LastRow(set.mode) + 1 : 0;
        for (int row = firstHiddenRow; row < kPatternRows; ++row)
            if (set.patterns[slot][row]) return true;
    }
    return false;
}

std::optional<int> CgramSlotOfCode(FontMode mode, int code) {
    if (code < 0 || code > 15) return std::nullopt;
    if (mode == FontMode::Font5x10) return (code >> 1) & 3;
    return code & 7;
}

std::vector<int> CodesShowingSlot(FontMode mode, int slot) {
    if (slot < 0 || slot >= SlotsInUse(mode)) return {};
    if (mode == FontMode::Font5x10) return {2 * slot, 2 * slot + 1, 2 * slot + 8, 2 * slot + 9};
    return {slot, slot + 8};
}
