// C header and Arduino sketch fragment.
#include <cctype>

#include "ExportFormats.h"

namespace core {

std::string RenderC(const std::vector<Bank>& banks) {
    const FontMode mode = banks.front().mode;
    const std::string rows = std::to_string(RowsInUse(mode));
    // The bank's name as it is spelt: two names never share a guard (upper case would make
    // "Battery" and "battery" one), and a name holds no "__" and ends in no "_".
    const std::string guard = "CELVORA_" + banks.front().name + "_H";
    std::string out = "/* Custom characters for an HD44780 character LCD, made by celvora: " +
                      std::string(ModeText(mode)) + " font,\n   " + rows +
                      " row bytes per character (bit 4 is the leftmost dot), " +
                      CountText(CharCount(banks), "character", "characters") + " in " +
                      CountText(banks.size(), "bank", "banks") + ". */\n";
    if (mode == FontMode::Font5x10)
        out +=
            "/* 5 x 10 font: the display must run with the 5 x 10 font and one line, set by\n"
            "   the function-set command with F = 1 and N = 0 (0x24 on a 4-bit bus, 0x34 on an\n"
            "   8-bit bus). In 5 x 10 mode CGRAM slot k (0 to 3) starts at CGRAM address\n"
            "   16 * k, and character k is shown with character code 2 * k (or 2 * k + 1: the\n"
            "   display ignores the lowest bit of the code). */\n";
    out += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n";
    for (const Bank& bank : banks) {
        out += '\n';
        for (const LcdChar& c : bank.chars)
            out += "static const uint8_t " + c.name + "[" + rows + "] = {" +
                   JoinRows(c, HexLiteral) + "};\n";
        const std::string n = std::to_string(bank.chars.size());
        out += "\n/* " + bank.name + "[slot] is the character for CGRAM slot `slot`. */\n";
        out += "static const uint8_t *const " + bank.name + "[" + n + "] = {";
        for (std::size_t i = 0; i < bank.chars.size(); ++i)
            out += (i ? ", " : "") + bank.chars[i].name;
        out += "};\nenum { " + bank.name + "_count = " + n + ", " + bank.name + "_rows = " + rows +
               " };\n";
    }
    return out + "\n#endif\n";
}

std::string RenderArduino(const std::vector<Bank>& banks) {
    const FontMode mode = banks.front().mode;
    std::string out = "// Custom characters for an HD44780 character LCD, made by celvora: " +
                      std::string(ModeText(mode)) + " font,\n// " +
                      CountText(CharCount(banks), "character", "characters") +
                      ". Paste this below the LiquidCrystal (or compatible) object lcd.\n";
    if (mode == FontMode::Font5x10)
        out += "// 5 x 10 font: start the display with lcd.begin(columns, 1, LCD_5x10DOTS).\n";
    return out + ArduinoLoadCode(banks, "lcd.begin(...)");
}

// A 5 x 10 character fills two of the 8-byte slots createChar knows: 2k and 2k + 1. The
// arrays are plain uint8_t in RAM: the one type that every createChar overload of the
// LiquidCrystal-like libraries reads as RAM (several read a const char* or a const
// uint8_t* from program memory, and some have no const overload at all).
std::string ArduinoLoadCode(const std::vector<Bank>& banks, const std::string& startCall) {
    const bool tall = banks.front().mode == FontMode::Font5x10;
    std::string out;
    if (tall)
        out +=
            "// A 5 x 10 character fills two 8-byte CGRAM slots, so character k goes to\n"
            "// slots 2k and 2k + 1 and shows with lcd.write(uint8_t(2 * k)); each array\n"
            "// holds the 11 rows, padded with zeros to 16 bytes for the second slot.\n";
    for (const Bank& bank : banks) {
        out += '\n';
        for (const LcdChar& c : bank.chars)
            out += "uint8_t " + c.name + (tall ? "[16]" : "[8]") + " = {" +
                   JoinRows(c, HexLiteral) + "};\n";
        out += "\n// Call from setup(), after " + startCall + ". Then print a character with\n";
        for (std::size_t k = 0; k < bank.chars.size(); ++k)
            out += "//   lcd.write(uint8_t(" + std::to_string(tall ? 2 * k : k) + "));  // " +
                   bank.chars[k].name + "\n";
        out += "void " + bank.name + "_load() {\n";
        for (std::size_t k = 0; k < bank.chars.size(); ++k) {
            const std::string& name = bank.chars[k].name;
            if (tall) {
                out += "    lcd.createChar(" + std::to_string(2 * k) + ", " + name + ");\n";
                out += "    lcd.createChar(" + std::to_string(2 * k + 1) + ", " + name + " + 8);\n";
            } else {
                out += "    lcd.createChar(" + std::to_string(k) + ", " + name + ");\n";
            }
        }
        out +=
            "    // createChar leaves the display's address counter in the character memory\n"
            "    // (CGRAM): without a cursor command after it, the next write would go to\n"
            "    // CGRAM and change a character instead of showing on the display.\n"
            "    lcd.setCursor(0, 0);\n}\n";
    }
    return out;
}

}  // namespace core
