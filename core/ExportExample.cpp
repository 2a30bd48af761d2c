/*
 * Turns the load code of an Arduino or Python format into a complete program, and gives a short
 * description of the library behind every format. RenderExample checks the format against
 * kWithExample, takes the load code for all banks from RenderExport and adds a display object, its
 * start call and a main part that loads and shows the first bank. Arduino programs declare lcd
 * above the load code, which uses it as a global; Python programs make it below, since their load
 * functions take it as a parameter. Codes supplies the character codes to every main part.
 */
#include "ExportExample.h"

#include "CodeString.h"
#include "UsageError.h"

namespace core {

namespace {

// HasExample and ExampleFormatList both read this array, and its order is the order in the error
// message. A format added here also needs a case in RenderExample, which otherwise returns the
// bare load code.
constexpr ExportFormat kWithExample[] = {ExportFormat::Arduino, ExportFormat::ArduinoI2c,
                                         ExportFormat::ArduinoHd44780, ExportFormat::Rplcd,
                                         ExportFormat::CircuitPython};

// The first bank speaks for all of them, so the vector must hold at least one bank and the banks
// must share a mode.
bool Tall(const std::vector<Bank>& banks) {
    return banks.front().mode == FontMode::Font5x10;
}

// A 5 x 10 character takes two 8-byte CGRAM slots, so the codes go up in twos: three characters
// give 0, 2, 4 in place of 0, 1, 2. They must match the slots that the load functions fill.
std::vector<int> Codes(const Bank& bank) {
    std::vector<int> codes;
    for (std::size_t k = 0; k < bank.chars.size(); ++k)
        codes.push_back(int(bank.mode == FontMode::Font5x10 ? 2 * k : k));
    return codes;
}

// setup() starting the display with start, loading the first bank and writing each of its
// characters, and an empty loop().
std::string ArduinoMain(const std::vector<Bank>& banks, const std::string& start) {
    // Each load function fills CGRAM from slot 0, so loading a second bank here would overwrite
    // the characters of the first.
    const Bank& bank = banks.front();
    // start consists of whole indented lines, each with its newline. It comes before the load call
    // because the display must be running first; the load function ends with a cursor command, so
    // the writes after it reach the display.
    std::string out = "\nvoid setup() {\n" + start + "    " + bank.name + "_load();\n";
    // The cast picks the byte overload of write(): a bare 0 could also be taken for a null pointer
    // to text.
    for (int code : Codes(bank)) out += "    lcd.write(uint8_t(" + std::to_string(code) + "));\n";
    return out + "}\n\nvoid loop() {}\n";
}

// A main part that makes lcd, loads the first bank into it and shows the characters.
std::string PythonMain(const std::vector<Bank>& banks, const std::string& make,
                       const std::string& show) {
    // make and show are pasted into the body of the if, so they must bring their own four-space
    // indentation and final newline. The guard lets another program import the file for its load
    // functions without starting a display.
    return "\n\nif __name__ == '__main__':\n" + make + "    " + banks.front().name +
           "_load(lcd)\n" + show;
}

// Python's "(0, 1, 2)".
std::string CodeTuple(const Bank& bank) {
    std::string codes;
    for (int code : Codes(bank)) codes += (codes.empty() ? "" : ", ") + std::to_string(code);
    // Python needs the comma in a tuple of one: "(0,)" can be looped over, while "(0)" is just a
    // number.
    return "(" + codes + (bank.chars.size() == 1 ? ",)" : ")");
}

// CodeStringLiteral takes bytes. The narrowing loses nothing for a bank that fits in CGRAM, where
// the highest code is 7, or 6 in 5 x 10 mode.
std::vector<std::uint8_t> CodeBytes(const Bank& bank) {
    std::vector<std::uint8_t> codes;
    for (int code : Codes(bank)) codes.push_back(static_cast<std::uint8_t>(code));
    return codes;
}

}  // namespace

// NAME in these texts stands for the bank's name, as in glyphs_load(). The switch has no default,
// so a compiler that warns about unhandled enumerators points out a new format that lacks a text.
std::string ExportLibraryText(ExportFormat format) {
    switch (format) {
        case ExportFormat::Arduino:
            return "Arduino's LiquidCrystal (or a library with its interface): the code expects "
                   "the object lcd (#include <LiquidCrystal.h>), started with lcd.begin(columns, "
                   "lines) in setup() before NAME_load().";
        case ExportFormat::ArduinoI2c:
            return "LiquidCrystal_I2C 1.1.2 and its forks, for a PCF8574 I2C backpack: the code "
                   "expects the object lcd (#include <Wire.h> and <LiquidCrystal_I2C.h>, the "
                   "backpack's address 0x27), started with lcd.begin() or lcd.init() in setup() "
                   "before NAME_load().";
        case ExportFormat::ArduinoHd44780:
            return "The hd44780 library 1.3.2, class hd44780_I2Cexp: the code expects the object "
                   "lcd (#include <Wire.h>, <hd44780.h> and <hd44780ioClass/hd44780_I2Cexp.h>), "
                   "started with lcd.begin(columns, lines) in setup() before NAME_load().";
        case ExportFormat::Esphome:
            return "ESPHome's lcd_pcf8574 and lcd_gpio components: the display entry of the "
                   "configuration, with the characters as its user_characters (an i2c: entry "
                   "must give the bus's pins). 5 x 7 font only.";
        case ExportFormat::MicroPython:
            return "MicroPython's lcd_api.py (LcdApi and its I2C and GPIO classes): NAME_load(lcd) "
                   "takes the lcd object and calls its custom_char().";
        case ExportFormat::Rplcd:
            return "RPLCD 1.3 on a Raspberry Pi: NAME_load(lcd) takes a CharLCD object (from "
                   "RPLCD.i2c import CharLCD) and calls its create_char().";
        case ExportFormat::CircuitPython:
            return "Adafruit CircuitPython CharLCD 3.5 (adafruit_character_lcd): NAME_load(lcd) "
                   "takes a Character_LCD object and calls its create_char(). 5 x 7 font only.";
        case ExportFormat::C:
            return "No library: a C header of const arrays, one per character, and a table of "
                   "them; send the bytes to the display's CGRAM with your own driver.";
        case ExportFormat::Asm:
            return "No library: AVR assembler for avr-as, the rows in program memory under a "
                   "label per character.";
        case ExportFormat::Basic:
        case ExportFormat::Hex:
        case ExportFormat::Binary:
        case ExportFormat::Json:
            return "No library: the row values alone, one line per character.";
    }
    return {};
}

bool HasExample(ExportFormat format) {
    for (const ExportFormat f : kWithExample)
        if (f == format) return true;
    return false;
}

// The names come from ExportFormatName, so ParseExportFormat accepts each of them as printed.
std::string ExampleFormatList() {
    std::string list;
    for (const ExportFormat f : kWithExample)
        list += (list.empty() ? "" : ", ") + ExportFormatName(f);
    return list;
}

std::string RenderExample(ExportFormat format, const std::vector<Bank>& banks) {
    // Checked before anything is rendered, so asking for a json example reports the formats that
    // have one.
    if (!HasExample(format))
        throw UsageError("the " + ExportFormatName(format) +
                         " format has no example (the formats with one: " + ExampleFormatList() +
                         ")");
    // This can throw too: CircuitPython refuses the 5 x 10 font here, which is why its case below
    // can fix the display at two lines.
    const std::string code = RenderExport(format, banks);
    const bool tall = Tall(banks);
    // The controller offers the 5 x 10 font in one-line mode only.
    const std::string lines = tall ? "1" : "2";
    switch (format) {
        case ExportFormat::Arduino:
            return "// An example sketch: the display on the pins of Arduino's LiquidCrystal "
                   "examples.\n#include <LiquidCrystal.h>\n\n"
                   "LiquidCrystal lcd(12, 11, 5, 4, 3, 2);  // RS, E, D4 to D7\n\n" +
                   code +
                   ArduinoMain(banks, std::string("    lcd.begin(16, ") + lines +
                                          (tall ? ", LCD_5x10DOTS" : "") + ");\n");
        // begin() takes no arguments in this example, so the size and the font go to the
        // constructor: "16, 2", or "16, 1, LCD_5x10DOTS" for the tall font.
        case ExportFormat::ArduinoI2c:
            return "// An example sketch, for de Brabander's LiquidCrystal_I2C (see below for the "
                   "forks).\n#include <Wire.h>\n#include <LiquidCrystal_I2C.h>\n\n"
                   "const uint8_t LCD_ADDRESS = 0x27;  // the backpack's address (0x3F on a "
                   "PCF8574A)\nLiquidCrystal_I2C lcd(LCD_ADDRESS, 16, " +
                   lines + (tall ? ", LCD_5x10DOTS" : "") + ");\n\n" + code +
                   ArduinoMain(banks, "    lcd.begin();\n    lcd.backlight();\n");
        case ExportFormat::ArduinoHd44780:
            return "// An example sketch.\n#include <Wire.h>\n#include <hd44780.h>\n"
                   "#include <hd44780ioClass/hd44780_I2Cexp.h>\n\nhd44780_I2Cexp lcd;\n\n" +
                   code +
                   ArduinoMain(banks, std::string("    lcd.begin(16, ") + lines +
                                          (tall ? ", hd44780::HD44780_5x10DOTS" : "") + ");\n");
        // The import stands inside the main part, so the load functions can be imported on a
        // machine without RPLCD.
        case ExportFormat::Rplcd:
            return code + PythonMain(banks,
                                     std::string("    from RPLCD.i2c import CharLCD\n\n"
                                                 "    lcd = CharLCD('PCF8574', 0x27, cols=16, "
                                                 "rows=") +
                                         lines + (tall ? ", dotsize=10" : "") + ")\n",
                                     "    for code in " + CodeTuple(banks.front()) +
                                         ":\n        lcd.write(code)\n");
        case ExportFormat::CircuitPython:
            return code +
                   PythonMain(banks,
                              "    import board\n    import digitalio\n"
                              "    from adafruit_character_lcd.character_lcd import "
                              "Character_LCD_Mono\n\n"
                              "    pins = [digitalio.DigitalInOut(pin)\n"
                              "            for pin in (board.D7, board.D8, board.D9, board.D10, "
                              "board.D11, board.D12)]\n"
                              "    lcd = Character_LCD_Mono(*pins, 16, 2)  # RS, E, D4 to D7\n",
                              "    lcd.message = " +
                                  CodeStringLiteral(CodeBytes(banks.front()), banks.front().mode) +
                                  "\n");
        // Needed because the switch covers only the formats in kWithExample; it also keeps the
        // compiler quiet about a listed format whose case was forgotten.
        default:
            break;
    }
    return code;
}

}  // namespace core
