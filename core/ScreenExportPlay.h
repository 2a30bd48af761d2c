#pragma once
// The animations of a screens export: for each animated screen its frames, each with its
// duration and what entering it sends (FrameChanges: the CGRAM slots whose glyph frame has
// other dots, the runs of cells whose codes change), and the play function that sends each
// frame when its time comes. NAME_show starts a screen's animation at frame 0; NAME_play,
// called as often as the program likes, never waits: when the frame showing has had its
// time it sends the next one's changes. A slot it redefines is marked unknown to NAME_show,
// which writes it again when another screen needs its glyph.
#include <string>
#include <vector>

#include "ScreenPlan.h"

namespace core {

struct PlayTables {
    bool any = false;               // some screen has two frames or more
    std::vector<int> first, count;  // per screen: its first frame below, its frames (0: none)
    std::vector<int> durations;     // per frame, milliseconds
    std::vector<int> start;         // per frame: where its sends begin in sends
    // Per frame: the number of slots, each slot and its pattern (two bytes, high first);
    // the number of runs, each DDRAM address, length and codes.
    std::vector<std::uint8_t> sends;
    std::vector<TCharPattern> patterns;  // the glyph frames the slots are written with, dots only
    // For the Python tables, per frame: (slot, pattern) and (address, codes).
    std::vector<std::vector<std::pair<int, int>>> slotWrites;
    std::vector<std::vector<std::pair<int, DisplayLine>>> runs;
};

// Throws UsageError when the tables would be larger than the code's 16-bit offsets reach.
PlayTables MakePlayTables(const ScreenProject& project, const ScreenPlan& plan);

struct ScreenTables;

// C and Arduino: the tables and the state, to go before NAME_show (after the slots' shared
// NAME_held); what ends NAME_show; the play function (noGlyph: NAME_held's "not known"),
// after it.
std::string PlayStateC(const ScreenTables& t, bool arduino);
std::string ShowStartsPlayC(const ScreenTables& t, bool arduino);
std::string PlayFunctionC(const ScreenTables& t, bool arduino, const std::string& noGlyph);
// MicroPython: the same three.
std::string PlayStatePython(const ScreenTables& t);
std::string ShowStartsPlayPython(const ScreenTables& t);
std::string PlayFunctionPython(const ScreenTables& t);

}  // namespace core
