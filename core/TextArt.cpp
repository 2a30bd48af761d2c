#include "TextArt.h"

#include "SourceText.h"
#include "uBitWise.h"

namespace core {

std::string RowArt(std::uint8_t value) {
    std::string art;
    for (int bit = kDotColumns - 1; bit >= 0; --bit)
        art += uBitWise::TestBit(value, bit) ? kLitDot : kUnlitDot;
    return art;
}

// The rows 5 x 7 mode hides are kept in the file; they are named when they hold anything,
// so nothing in a file goes unseen.
std::string ShowText(const LcdChar& c) {
    const int last = LastRow(c.mode);
    std::string out = c.source + ": " + ModeText(c.mode) + " font\n\n";
    for (int row = 0; row <= last; ++row)
        out += std::string(row == last ? "* " : "  ") + RowArt(c.pattern[row]) + "  " +
               RowValueText(c.pattern[row]) + "\n";
    out += "\n* Normally used as the cursor line.\n";
    if (c.mode == FontMode::Font5x7 && (c.pattern[8] | c.pattern[9] | c.pattern[10])) {
        out += "Rows 8 to 10, not shown in 5 x 7 mode:";
        // Appended piece by piece: "x" + string trips a GCC 12 -Wrestrict false positive.
        for (int row = 8; row < kPatternRows; ++row) {
            out += ' ';
            out += RowValueText(c.pattern[row]);
        }
        out += "\n";
    }
    return out + SourceLineText(c.pattern, c.mode) + "\n";
}

}  // namespace core
