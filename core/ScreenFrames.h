#pragma once
// What each frame of an animated screen shows, and what the code sends on entering it from
// the frame before (the last frame before frame 0, as the frames loop): the CGRAM slotWrites
// whose glyph frame has other dots, each as its address command and its rows; then the runs
// of display cells whose code changes, each as its address command and its codes. Nothing
// else is sent: a frame that changes nothing sends nothing. When only CGRAM changes, one
// address command puts the address counter back in DDRAM, so text printed after it lands on
// the display. The exported code sends exactly these bytes (ScreenExport.h).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "CharacterSet.h"
#include "ScreenPlan.h"

namespace core {

struct SlotWrite {
    int slot = 0;
    int glyph = 0;  // the glyph's index in the project
    int frame = 0;  // the glyph's frame written
    bool operator==(const SlotWrite&) const = default;
};

struct CellRun {
    int address = 0;  // the DDRAM address of its first cell
    DisplayLine codes;
    bool operator==(const CellRun&) const = default;
};

struct FrameWrites {
    std::vector<SlotWrite> slotWrites;  // in slot order
    std::vector<CellRun> runs;          // line by line, left to right
    bool backToDisplay = false;         // CGRAM was written and no run follows
    int rowsPerGlyph = 8;               // CGRAM bytes a slot takes

    int Commands() const;
    int CgramBytes() const;
    int DdramBytes() const;
    int Bytes() const;  // all three
    bool operator==(const FrameWrites&) const = default;
};

// The DDRAM address of the first cell of display line (0 to 3) on a display of size.
int LineAddress(DisplaySize size, int line);

// The codes frame k of screen shows (k counted modulo its frames), and its CGRAM.
const std::vector<DisplayLine>& FrameCodes(const ScreenPlan& plan, int screen, int k);
TCharacterSet FrameCgram(const ScreenProject& project, const ScreenPlan& plan, int screen, int k);

// What the code sends on entering frame k of screen from frame k - 1 (from the last frame
// for k = 0).
FrameWrites FrameChanges(const ScreenProject& project, const ScreenPlan& plan, int screen, int k);
// The same from any display state and CGRAM to any other, as two frames give them.
FrameWrites Changes(const std::vector<DisplayLine>& from, const TCharacterSet& fromCgram,
                    const std::vector<DisplayLine>& to, const TCharacterSet& toCgram,
                    DisplaySize size, int slotCount);

}  // namespace core
