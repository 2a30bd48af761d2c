// MicroPython module text and AVR assembly.
#include "ExportFormats.h"

namespace core {

std::string RenderMicroPython(const std::vector<Bank>& banks) {
    // The first bank sets the mode for the whole module, so banks must not be empty. Padding and
    // slot numbers follow this mode while JoinRows counts rows by each character's own mode, so
    // the two must agree.
    const FontMode mode = banks.front().mode;
    const bool tall = mode == FontMode::Font5x10;
    std::string out = "# Custom characters for an HD44780 character LCD, made by celvora: " +
                      std::string(ModeText(mode)) + " font.\n";
    if (tall)
        out +=
            "# The load functions need an lcd object with custom_char(location, charmap)\n"
            "# and hal_write_command(cmd), such as the LcdApi classes of lcd_api.py.\n"
            "# 5 x 10 font: a character fills two 8-byte CGRAM slots, so character k goes to\n"
            "# slots 2k and 2k + 1 and shows with lcd.putchar(chr(2 * k)); each bytearray\n"
            "# holds the 11 rows, padded with zeros to 16 bytes.\n"
            "# The usual drivers start the display in 5 x 8 mode, which shows rows 0 to 7 only,\n"
            "# so the load functions first send the function-set command for the 5 x 10 font\n"
            "# with one line (F=1, N=0): 0x24 on a 4-bit bus (I2C backpacks and most\n"
            "# wirings); give function_set=0x34 on an 8-bit bus.\n";
    else
        out +=
            "# The load functions need an lcd object with custom_char(location, charmap),\n"
            "# such as the LcdApi classes of lcd_api.py.\n";
    for (const Bank& bank : banks) {
        out += '\n';
        // In the 5 x 10 font the 11 rows plus 5 zeros make 16 bytes, so the slice [8:16] written
        // below is a full 8-byte slot.
        for (const LcdChar& c : bank.chars)
            out += c.name + " = bytearray([" + JoinRows(c, HexLiteral) + "]" +
                   (tall ? " + [0] * 5" : "") + ")\n";
        // The function-set value is a default argument in the generated Python, so a caller on an
        // 8-bit bus can pass another one without editing the module.
        out +=
            "\n\ndef " + bank.name + (tall ? "_load(lcd, function_set=0x24):\n" : "_load(lcd):\n");
        if (tall) out += "    lcd.hal_write_command(function_set)  # 5 x 10 font, one line\n";
        // With k = 1 the tall font sends the first half to location 2 and the second half to
        // location 3; the short font sends the whole character to location 1.
        for (std::size_t k = 0; k < bank.chars.size(); ++k) {
            const std::string& name = bank.chars[k].name;
            if (tall) {
                out += "    lcd.custom_char(" + std::to_string(2 * k) + ", " + name + "[0:8])\n";
                out +=
                    "    lcd.custom_char(" + std::to_string(2 * k + 1) + ", " + name + "[8:16])\n";
            } else {
                out += "    lcd.custom_char(" + std::to_string(k) + ", " + name + ")\n";
            }
        }
        // The usage lines are written as Python comments, so importing the module prints nothing.
        // The codes match the slots loaded above: the third character is chr(4) in the tall font
        // and chr(2) in the short one.
        out += "\n\n# After " + bank.name + "_load(lcd), print a character with\n";
        for (std::size_t k = 0; k < bank.chars.size(); ++k)
            out += "#   lcd.putchar(chr(" + std::to_string(tall ? 2 * k : k) + "))  # " +
                   bank.chars[k].name + "\n";
        out +=
            "# custom_char of lcd_api.py puts the cursor back itself; with a driver that\n"
            "# does not, call lcd.move_to(0, 0) before printing.\n";
    }
    return out;
}

// The table goes to program memory, as avr-gcc places PROGMEM data; read it with lpm.
std::string RenderAsm(const std::vector<Bank>& banks) {
    // As in RenderMicroPython, banks must hold at least one bank, and its mode gives the row count
    // announced for all of them.
    const FontMode mode = banks.front().mode;
    const std::string rows = std::to_string(RowsInUse(mode));
    std::string out = "; Custom characters for an HD44780 character LCD, made by celvora: " +
                      std::string(ModeText(mode)) + " font,\n; " + rows +
                      " row bytes per character (bit 4 is the leftmost dot),\n; in program "
                      "memory: read them with lpm.\n";
    // Written once, ahead of the labels, so the data of every bank lands in this section.
    out += "        .section .progmem.data,\"a\",@progbits\n";
    for (const Bank& bank : banks) {
        // The bank label emits no bytes and so shares its address with the first character.
        // Characters follow without gaps: with 8 rows, character 2 starts 16 bytes after the bank
        // label.
        out += "\n        .equ " + bank.name + "_count, " + std::to_string(bank.chars.size()) +
               "\n        .equ " + bank.name + "_rows, " + rows + "\n        .global " + bank.name +
               "\n" + bank.name + ":\n";
        for (const LcdChar& c : bank.chars)
            out += "        .global " + c.name + "\n" + c.name + ": .byte " +
                   JoinRows(c, HexLiteral) + "\n";
    }
    return out;
}

}  // namespace core
