#pragma once
// Which CGRAM slot each screen's glyphs go to, so that showing the screens writes as few
// glyphs into the controller's character memory as possible.
//
// A glyph is written when a screen needs it and its slot holds something else (at power-up
// every slot holds something else). A glyph on two screens in a row keeps its slot, so it
// is not written again; one that comes back after screens without it keeps its slot where
// those screens can leave that slot alone, as many times as the slots allow. The slots are
// chosen so that stepping through the screens in their order from power-up writes the fewest
// glyphs possible, which is also the fewest for stepping from the last back to the first
// (each glyph kept from one showing to the next saves one write either way).
#include <vector>

namespace core {

struct CgramAllocation {
    // For each screen and CGRAM slot: the glyph the slot holds while the screen shows, or -1
    // where the screen leaves the slot alone.
    std::vector<std::vector<int>> glyphInSlot;
};

// screens: each screen's glyphs (any non-negative ids, each at most once a screen, at most
// slotCount a screen). The result is optimal: no other assignment of slots that keeps a glyph
// in its slot from one screen to the next writes fewer glyphs in CgramWrites(..., 0..n-1).
CgramAllocation AllocateCgram(const std::vector<std::vector<int>>& screens, int slotCount);

// The glyphs written on entering each screen of order in turn (screen indices, any order,
// repeats allowed), starting from a CGRAM that holds none of them, writing only slots that
// hold another glyph than the screen needs: what the exported code does.
std::vector<int> CgramWrites(const CgramAllocation& allocation, const std::vector<int>& order);

}  // namespace core
