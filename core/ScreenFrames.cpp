/*
 * Works out what has to be sent to turn one display state into another. Changes does the
 * comparing: it sets two CGRAM sets and two sets of cell codes side by side and collects the slots
 * and cells that differ. FrameChanges feeds it a frame and the one before it, then adds which
 * glyph and glyph frame each slot write stands for. The counting methods of FrameWrites rely on
 * rowsPerGlyph having been set by Changes.
 */
#include "ScreenFrames.h"

#include "ExportFormats.h"
#include "LcdChar.h"

namespace core {

int FrameWrites::Commands() const {
    return static_cast<int>(slotWrites.size() + runs.size()) + (backToDisplay ? 1 : 0);
}

int FrameWrites::CgramBytes() const {
    return static_cast<int>(slotWrites.size()) * rowsPerGlyph;
}

int FrameWrites::DdramBytes() const {
    int bytes = 0;
    for (const CellRun& run : runs) bytes += static_cast<int>(run.codes.size());
    return bytes;
}

// Two slot writes of 8 rows and one run of 3 codes make 3 commands, 16 CGRAM bytes and 3 DDRAM
// bytes, 22 in all.
int FrameWrites::Bytes() const {
    return Commands() + CgramBytes() + DdramBytes();
}

int LineAddress(DisplaySize size, int line) {
    return (line & 1 ? 0x40 : 0) + (line & 2 ? size.columns : 0);
}

const std::vector<DisplayLine>& FrameCodes(const ScreenPlan& plan, int screen, int k) {
    const PlannedScreen& s = plan.screens.at(screen);
    k %= static_cast<int>(s.moreFrames.size() + 1);
    return k == 0 ? s.codes : s.moreFrames[k - 1];
}

TCharacterSet FrameCgram(const ScreenProject& project, const ScreenPlan& plan, int screen, int k) {
    return ScreenCgram(project, plan, screen, k);
}

FrameWrites Changes(const std::vector<DisplayLine>& from, const TCharacterSet& fromCgram,
                    const std::vector<DisplayLine>& to, const TCharacterSet& toCgram,
                    DisplaySize size, int slotCount) {
    FrameWrites writes;
    const int rows = RowsInUse(toCgram.mode);
    writes.rowsPerGlyph = rows;
    for (int slot = 0; slot < slotCount; ++slot) {
        const TCharPattern a = DotsOnly(fromCgram.patterns[slot]);
        const TCharPattern b = DotsOnly(toCgram.patterns[slot]);
        if (!std::equal(a.begin(), a.begin() + rows, b.begin()))
            writes.slotWrites.push_back({slot});
    }
    for (int line = 0; line < static_cast<int>(to.size()); ++line) {
        // A line that from lacks counts as empty, so every cell of the new line is sent.
        const DisplayLine& old = line < static_cast<int>(from.size()) ? from[line] : DisplayLine{};
        const DisplayLine& now = to[line];
        for (int c = 0; c < static_cast<int>(now.size());) {
            if (c < static_cast<int>(old.size()) && old[c] == now[c]) {
                ++c;
                continue;
            }
            // A run goes on until a cell is equal again: from "AB12" to "AC32" it starts at column
            // 1 and holds "C3".
            CellRun run{LineAddress(size, line) + c, {}};
            while (c < static_cast<int>(now.size()) &&
                   !(c < static_cast<int>(old.size()) && old[c] == now[c]))
                run.codes.push_back(now[c++]);
            writes.runs.push_back(std::move(run));
        }
    }
    writes.backToDisplay = !writes.slotWrites.empty() && writes.runs.empty();
    return writes;
}

FrameWrites FrameChanges(const ScreenProject& project, const ScreenPlan& plan, int screen, int k) {
    const Screen& s = project.screens.at(screen);
    const int count = FrameCount(s);
    k %= count;
    // Adding count keeps the remainder from going negative: of 3 frames, frame 0 follows frame 2.
    // A single frame is compared with itself and gives no writes.
    const int before = (k + count - 1) % count;
    FrameWrites writes =
        Changes(FrameCodes(plan, screen, before), FrameCgram(project, plan, screen, before),
                FrameCodes(plan, screen, k), FrameCgram(project, plan, screen, k),
                project.display.size, CgramSlots(project.display.mode));
    const std::vector<int>& held = plan.screens.at(screen).glyphInSlot;
    for (SlotWrite& w : writes.slotWrites) {
        w.glyph = held[w.slot];
        // Glyphs loop on their own length: a glyph of 2 frames shows its frame 1 in screen frame
        // 3.
        w.frame = IsAnimated(s) ? k % FrameCount(project.glyphs[w.glyph]) : 0;
    }
    return writes;
}

}  // namespace core
