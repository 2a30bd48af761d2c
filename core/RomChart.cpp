#include "RomChart.h"

#include <cstdio>

#include "TextArt.h"

namespace core {

namespace {

constexpr int kChartColumnsPerHalf = 8;

std::string Hex(int value) {
    char text[4];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

std::string TrimmedLine(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

std::string Half(RomCode rom, int firstColumn, int rows) {
    std::string out = "   ";
    for (int column = firstColumn; column < firstColumn + kChartColumnsPerHalf; ++column)
        out += "  $" + Hex(column) + "_  ";
    out = TrimmedLine(out);
    for (int low = 0; low < 16; ++low) {
        out += "\n";
        for (int row = 0; row < rows; ++row) {
            std::string line = row == 0 ? "$_" + Hex(low) : "   ";
            for (int column = firstColumn; column < firstColumn + kChartColumnsPerHalf; ++column) {
                const int code = column * 16 + low;
                line += "  " + (RomDefines(rom, code) ? RowArt(RomGlyph(rom, code)[row])
                                                      : std::string(kDotColumns, ' '));
            }
            out += TrimmedLine(line);
        }
    }
    return out;
}

}  // namespace

std::string RomChartText(RomCode rom) {
    const int rows = RomRowsUsed(rom);
    std::string out = std::string("Character ROM ") + RomCodeText(rom) +
                      ": the column is a code's high hex digit, the row its low one.\n"
                      "'#' is a lit dot, '.' an unlit one. ";
    out += "Codes $00 to $0F are the user characters\n(CGRAM)";
    out += RomDefines(rom, 16) ? ": blank here.\n"
                               : " and $10 to $1F have no glyph: both are blank here.\n";
    out += "\nCodes $00 to $7F\n\n";
    out += Half(rom, 0, rows);
    out += "\nCodes $80 to $FF\n\n";
    return out + Half(rom, kChartColumnsPerHalf, rows);
}

}  // namespace core
