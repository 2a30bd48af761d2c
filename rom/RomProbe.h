#pragma once
// Telling the known character ROMs apart on a display: a few codes, worked out from the
// tables, whose glyphs differ from ROM to ROM, shown side by side on one 16 x 2 screen;
// and the questions that name the ROM from what the user sees there (at most two).
//
// A 16 x 2 display runs the 5 x 8 font, so a glyph is compared as it shows: rows 0 to 7.
// Codes below 32 are left out (A00 has no glyphs there, and FT01's are uncertain).
#include <optional>
#include <vector>

#include "CharacterRom.h"

// How many codes the probe screen shows.
inline constexpr int kProbeCodeCount = 5;

// The probe's codes in the order the screen shows them (place 1 first). The first tells the
// most ROMs apart, by the most dots; every pair of ROMs differs in at least one of them.
const std::vector<int>& RomProbeCodes();

// The glyph of code as a 5 x 8 display with rom shows it: rows 0 to 7, the others zero.
TCharPattern RomShownGlyph(RomCode rom, int code);

// Dots in which two shown glyphs differ.
int ShownDifference(const TCharPattern& a, const TCharPattern& b);

// One question: which of these pictures shows after place number `place` (1 to
// kProbeCodeCount)? Each picture is the glyph of some candidates.
struct RomQuestion {
    int place = 0;
    int code = 0;
    std::vector<TCharPattern> pictures;
    std::vector<std::vector<RomCode>> candidates;  // per picture, in kRomCodes order
};

// Asks until the ROM is known: the first question over every ROM; its answer keeps the
// candidates of that picture, and a second question asks at another place when more than
// one is left. "None of these" at the first question asks once more at another place over
// every ROM; at the second it ends with no ROM.
class RomIdentification {
public:
    RomIdentification();

    bool Done() const { return done_; }
    // When Done: the ROM, or nothing when what the user saw matches none.
    std::optional<RomCode> Result() const { return result_; }
    // While not Done: what to ask.
    const RomQuestion& Question() const { return question_; }
    // picture: an index into Question().pictures, or -1 for none of these.
    void Answer(int picture);
    int Asked() const { return asked_; }

private:
    void ask(const std::vector<RomCode>& candidates);

    RomQuestion question_;
    std::vector<int> usedPlaces_;
    int asked_ = 0;
    bool done_ = false;
    std::optional<RomCode> result_;
};
