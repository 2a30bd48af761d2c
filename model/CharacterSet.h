#pragma once
// A character set: the eight CGRAM slots of a display and the font mode they are used in.
// All eight slots are always kept; the mode decides how many are in use (8 in 5 x 7 mode,
// 4 in 5 x 10 mode), as it decides how many rows of each pattern are. Slots 4 to 7 in
// 5 x 10 mode and rows 8 to 10 in 5 x 7 mode are hidden, never lost: switching the mode
// back shows them again.
#include <array>
#include <optional>
#include <vector>

#include "CharPattern.h"

constexpr int kSetSlots = 8;

struct TCharacterSet {
    FontMode mode = FontMode::Font5x7;
    std::array<TCharPattern, kSetSlots> patterns{};  // slot 0 to 7 (not "slots": a Qt keyword)
    bool operator==(const TCharacterSet&) const = default;
};

// Slots in use: 8 in 5 x 7 mode, 4 in 5 x 10 mode.
constexpr int SlotsInUse(FontMode mode) {
    return mode == FontMode::Font5x10 ? 4 : 8;
}

// Whether anything the mode hides holds a set bit: rows 8 to 10 of the slots in use in
// 5 x 7 mode, or any row of slots 4 to 7 in 5 x 10 mode.
bool HasHiddenData(const TCharacterSet& set);

// The controller's CGRAM addressing. In 5 x 7 mode code c (0 to 15) shows slot c mod 8; in
// 5 x 10 mode the controller ignores bits 0 and 3 of the code, so codes 2k, 2k + 1, 2k + 8
// and 2k + 9 show slot k. Nothing for a code of 16 or more (a ROM code) or below 0.
std::optional<int> CgramSlotOfCode(FontMode mode, int code);
// The codes that show slot in mode, in increasing order: {k, k + 8} in 5 x 7 mode,
// {2k, 2k + 1, 2k + 8, 2k + 9} in 5 x 10 mode; none for a slot not in use.
std::vector<int> CodesShowingSlot(FontMode mode, int slot);
