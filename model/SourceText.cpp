#include "SourceText.h"

std::string RowValueText(std::uint8_t value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {'$', kHex[value >> 4], kHex[value & 0x0F]};
}

std::string SourceLineText(const TCharPattern& pattern, FontMode mode) {
    std::string line = "Char0 DATA ";
    line.reserve(11 + 4 * kPatternRows);
    for (int row = 0; row <= LastRow(mode); ++row) {
        if (row > 0) line += ',';
        line += RowValueText(pattern[row]);
    }
    return line;
}
