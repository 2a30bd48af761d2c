// Code for the libraries that drive the displays sold today: two Arduino libraries for
// PCF8574 I2C backpacks, ESPHome's display components, RPLCD on a Raspberry Pi and
// CircuitPython's charlcd. Each text names the library and the version it was written for.
#include "CodeString.h"
#include "ExportFormats.h"
#include "UsageError.h"

namespace core {

namespace {

// Needs at least one bank, and relies on all banks having the mode of the first.
bool Tall(const std::vector<Bank>& banks) {
    return banks.front().mode == FontMode::Font5x10;
}

// "Custom characters for an HD44780 character LCD<where>, made by celvora: 5 x 7 font,
// 3 characters." as comment lines after lead.
std::string Headline(const std::vector<Bank>& banks, const std::string& lead,
                     const std::string& where) {
    // The headline takes two lines, so lead, the comment sign of the target language, is written
    // twice. where follows the word LCD directly and must start with its own space, or be empty.
    return lead + "Custom characters for an HD44780 character LCD" + where + ",\n" + lead +
           "made by celvora: " + ModeText(banks.front().mode) + " font, " +
           CountText(CharCount(banks), "character", "characters") + ".\n";
}

// The library cannot set the controller's 5 x 10 font.
void RefuseTall(const std::vector<Bank>& banks, const std::string& library, const char* sets) {
    // Renderers call this before building any text, so a refused export yields an exception and no
    // partial output. sets is the verb that agrees with library: "set" for ESPHome's components,
    // "sets" for a single library.
    if (Tall(banks))
        throw UsageError("the 5 x 10 font cannot be used with " + library + ", which " + sets +
                         " the display up for the 5 x 7 font only");
}

// The code that shows the characters of bank, each once, for the comments and examples.
std::vector<std::uint8_t> BankCodes(const Bank& bank) {
    // The codes must follow the slot numbers that PythonLoad and ArduinoLoadCode write: k for a 5
    // x 7 character, 2 * k for a 5 x 10 one, which covers slots 2k and 2k + 1. The third tall
    // character therefore has code 4.
    std::vector<std::uint8_t> codes;
    for (std::size_t k = 0; k < bank.chars.size(); ++k)
        codes.push_back(static_cast<std::uint8_t>(bank.mode == FontMode::Font5x10 ? 2 * k : k));
    return codes;
}

// The rows as a Python tuple; a 5 x 10 character padded to the two 8-byte slots it fills.
// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on the one expression.
std::string PythonRows(const LcdChar& c) {
    std::string out = "(";
    out += JoinRows(c, HexLiteral);
    // 11 rows and five zeros make 16 values, which PythonLoad cuts into two slices of eight.
    // Without the padding the second slice would hold three rows, and the rest of that slot would
    // not be set.
    out += c.mode == FontMode::Font5x10 ? ", 0, 0, 0, 0, 0)" : ")";
    return out;
}

// NAME_load(lcd) of the Python formats, with the cursor command after the last character.
std::string PythonLoad(const Bank& bank, const std::string& cursorCommand, const std::string& why) {
    const bool tall = bank.mode == FontMode::Font5x10;
    // The text before this ends in a newline, so the two here leave two blank lines above the
    // function, as Python style asks.
    std::string out = "\n\ndef " + bank.name + "_load(lcd):\n";
    for (std::size_t k = 0; k < bank.chars.size(); ++k) {
        const std::string& name = bank.chars[k].name;
        // create_char takes eight rows at a time, so a tall character needs two calls: character 1
        // sends rows [0:8] to slot 2 and [8:16] to slot 3.
        if (tall) {
            out += "    lcd.create_char(" + std::to_string(2 * k) + ", " + name + "[0:8])\n";
            out += "    lcd.create_char(" + std::to_string(2 * k + 1) + ", " + name + "[8:16])\n";
        } else {
            out += "    lcd.create_char(" + std::to_string(k) + ", " + name + ")\n";
        }
    }
    // The cursor command has to follow the last create_char, because writing a character leaves
    // the controller's address counter in CGRAM. why is one or more finished comment lines, with
    // indentation and newline, that explain the command in the generated code.
    return out + why + "    " + cursorCommand + "\n";
}

// "glyphs_load(lcd)", or for several banks "each load function".
std::string LoadCall(const std::vector<Bank>& banks) {
    // The result is the subject of a sentence in the header comments, followed by "takes". With
    // several banks there are as many functions, so no single name would be right.
    return banks.size() == 1 ? banks.front().name + "_load(lcd)" : "each load function";
}

}  // namespace

// columns appears in both texts, but rows counts only for the 5 x 7 font: the 5 x 10 text writes
// one line itself, whatever is passed.
std::string I2cLibraryNote(bool tall, int columns, int rows) {
    const std::string c = std::to_string(columns);
    const std::string size = c + ", " + std::to_string(rows);
    std::string out =
        "// Written for LiquidCrystal_I2C 1.1.2 (Frank de Brabander's, \"LiquidCrystal I2C\" in\n"
        "// the Library Manager); it works unchanged with the forks of that interface (John\n"
        "// Rickman's LiquidCrystal_I2C 1.1.2, F. Malpartida's NewLiquidCrystal 1.5.1).\n"
        "// Paste it below the object lcd:\n"
        "//   #include <Wire.h>\n"
        "//   #include <LiquidCrystal_I2C.h>\n"
        "//   const uint8_t LCD_ADDRESS = 0x27;  // the backpack's address (0x3F on a PCF8574A)\n";
    // The forks take the font in different places, one in the constructor and others in begin(),
    // so the tall text spells out the declaration and the start for each of them.
    if (tall)
        return out +
               "// The 5 x 10 font shows on a display of one line only. De Brabander's library "
               "takes\n"
               "// it in the constructor alone:\n"
               "//   LiquidCrystal_I2C lcd(LCD_ADDRESS, " +
               c +
               ", 1, LCD_5x10DOTS);  // columns, 1 line\n"
               "// started in setup() with lcd.begin() and lcd.backlight(). Rickman's takes it in\n"
               "// begin():\n"
               "//   LiquidCrystal_I2C lcd(LCD_ADDRESS, " +
               c +
               ", 1);\n"
               "// started with lcd.init(), lcd.begin(" +
               c +
               ", 1, LCD_5x10DOTS) and lcd.backlight().\n"
               "// Malpartida's takes the backpack's usual pin map (E, RW, RS, D4 to D7, "
               "backlight):\n"
               "//   LiquidCrystal_I2C lcd(LCD_ADDRESS, 2, 1, 0, 4, 5, 6, 7, 3, POSITIVE);\n"
               "// started with lcd.begin(" +
               c + ", 1, LCD_5x10DOTS).\n";
    // size is the "16, 2" of a 16-column, two-line display. It goes into the constructor here and
    // into begin() for the fork whose constructor takes pin numbers instead.
    return out + "//   LiquidCrystal_I2C lcd(LCD_ADDRESS, " + size +
           ");  // your display's columns and lines\n"
           "// started in setup() with lcd.begin() (Rickman's: lcd.init()) and lcd.backlight().\n"
           "// Malpartida's takes the backpack's usual pin map (E, RW, RS, D4 to D7, backlight):\n"
           "//   LiquidCrystal_I2C lcd(LCD_ADDRESS, 2, 1, 0, 4, 5, 6, 7, 3, POSITIVE);\n"
           "// started with lcd.begin(" +
           size + ").\n";
}

// As in I2cLibraryNote, rows is ignored for the 5 x 10 font. The font is a third argument of
// begin() here, so the declaration of lcd is the same for both fonts.
std::string Hd44780LibraryNote(bool tall, int columns, int rows) {
    const std::string c = std::to_string(columns);
    std::string out =
        "// Written for the hd44780 library 1.3.2 (Bill Perry's, \"hd44780\" in the Library\n"
        "// Manager) and its class hd44780_I2Cexp, which finds the backpack's address and pin\n"
        "// map itself. Paste it below the object lcd:\n"
        "//   #include <Wire.h>\n"
        "//   #include <hd44780.h>\n"
        "//   #include <hd44780ioClass/hd44780_I2Cexp.h>\n"
        "//   hd44780_I2Cexp lcd;  // or lcd(0x27): the backpack at that address\n";
    if (tall)
        return out + "// started in setup() with lcd.begin(" + c +
               ", 1, hd44780::HD44780_5x10DOTS): the 5 x 10\n"
               "// font shows on a display of one line only.\n";
    return out + "// started in setup() with lcd.begin(" + c + ", " + std::to_string(rows) +
           ") (your display's columns and lines).\n";
}

std::string RenderArduinoI2c(const std::vector<Bank>& banks) {
    // The size is an example for the comments only; the arrays and load functions do not depend on
    // it.
    std::string out = Headline(banks, "// ", " on a PCF8574 I2C backpack") +
                      I2cLibraryNote(Tall(banks), 16, Tall(banks) ? 1 : 2);
    // This explains the array type that ArduinoLoadCode writes, so the two must change together:
    // making the arrays const would make this comment wrong and the forks read the wrong memory.
    out +=
        "// The arrays are plain uint8_t in RAM, the one type every fork's createChar reads\n"
        "// right: several read a const char* argument from program memory.\n";
    // The forks start with different calls, so a phrase stands in for the call. The generated line
    // reads "Call from setup(), after the display is started."
    return out + ArduinoLoadCode(banks, "the display is started");
}

std::string RenderArduinoHd44780(const std::vector<Bank>& banks) {
    std::string out = Headline(banks, "// ", " on an I2C backpack") +
                      Hd44780LibraryNote(Tall(banks), 16, Tall(banks) ? 1 : 2);
    out +=
        "// The arrays are plain uint8_t in RAM: hd44780 reads a const array from program\n"
        "// memory.\n";
    // This library has one start call for both fonts, so the generated comment can name it.
    return out + ArduinoLoadCode(banks, "lcd.begin(...)");
}

// The result is a piece of YAML configuration, not code with a load function: the component itself
// loads the characters. Both checks run before any text is made.
std::string RenderEsphome(const std::vector<Bank>& banks) {
    RefuseTall(banks, "ESPHome's lcd_pcf8574 and lcd_gpio components", "set");
    // Without this check the banks after the first would be left out silently, since only
    // banks.front() is rendered below.
    if (banks.size() > 1)
        throw UsageError(
            "ESPHome's lcd_pcf8574 and lcd_gpio components load one bank of user characters, "
            "at start: export one bank (without --banks)");
    const Bank& bank = banks.front();
    std::string out = Headline(banks, "# ", "");
    out +=
        "# Written for ESPHome 2025.2: the display entry of its lcd_pcf8574 component (a\n"
        "# PCF8574 I2C backpack; the i2c: entry gives the bus's pins). For the lcd_gpio\n"
        "# component (the display on the board's pins) write platform: lcd_gpio, and\n"
        "# data_pins, enable_pin and rs_pin in place of address.\n"
        "# The component loads the user_characters when it starts. In a lambda a character's\n"
        "# code is its position, but position 0 is written \\x08, which shows the same\n"
        "# character: a \\x00 would end the string.\n"
        "display:\n"
        "  - platform: lcd_pcf8574\n"
        "    dimensions: 16x2  # your display's columns x lines\n"
        "    address: 0x27\n"
        "    user_characters:\n";
    for (std::size_t k = 0; k < bank.chars.size(); ++k) {
        const LcdChar& c = bank.chars[k];
        // The position is k itself, with no doubling, because the 5 x 10 font was refused above.
        out += "      - position: " + std::to_string(k) + "  # " + c.name + "\n        data:\n";
        // YAML wants each row as a list item on its own line, so JoinRows does not fit and its
        // masking is done here on a copy. With the upper bits cleared, BinaryLiteral gives five
        // digits for each row, and the dots line up as a picture of the character.
        LcdChar dots = c;
        dots.pattern = DotsOnly(c.pattern);
        for (int row = 0; row < RowsInUse(c.mode); ++row)
            out += "          - " + BinaryLiteral(dots.pattern[row]) + "\n";
    }
    // The lines under "lambda: |-" are a YAML text block and must stay indented deeper than the
    // key, six spaces against four. The block holds C++, so its comment starts with // and not
    // with #.
    out += "    lambda: |-\n      // The characters of " + bank.name + ", in position order.\n";
    out += "      it.print(0, 0, " + CodeStringLiteral(BankCodes(bank), bank.mode) + ");\n";
    return out;
}

std::string RenderRplcd(const std::vector<Bank>& banks) {
    std::string out = Headline(banks, "# ", "");
    out += "# Written for RPLCD 1.3 on a Raspberry Pi: " + LoadCall(banks) +
           " takes its CharLCD object,\n"
           "# on a PCF8574 I2C backpack\n"
           "#     from RPLCD.i2c import CharLCD\n";
    // The font changes only these comment lines; PythonRows and PythonLoad choose the layout of
    // the code from the mode of each character and bank.
    if (Tall(banks))
        out +=
            "#     lcd = CharLCD('PCF8574', 0x27, cols=16, rows=1, dotsize=10)\n"
            "# or RPLCD.gpio's CharLCD for a display on the Pi's pins. The 5 x 10 font "
            "(dotsize=10)\n"
            "# shows on a display of one line only. create_char takes 8 rows, so a 5 x 10\n"
            "# character fills two CGRAM slots: character k goes to slots 2k and 2k + 1 and\n"
            "# shows with code 2k; each tuple holds the 11 rows, padded with zeros to 16.\n";
    else
        out +=
            "#     lcd = CharLCD('PCF8574', 0x27, cols=16, rows=2)\n"
            "# or RPLCD.gpio's CharLCD for a display on the Pi's pins.\n";
    // Each bank gets its own tuples and load function. The functions all fill CGRAM from slot 0,
    // so loading one bank replaces the characters of the one before.
    for (const Bank& bank : banks) {
        out += '\n';
        // The tuples are module-level names shared by all banks, so character names must differ
        // between banks: a second assignment would replace the first, and both load functions
        // would then use it.
        for (const LcdChar& c : bank.chars) out += c.name + " = " + PythonRows(c) + "\n";
        out += PythonLoad(bank, "lcd.cursor_pos = (0, 0)",
                          "    # The cursor goes to the display's first cell, wherever it was.\n");
        out += "\n\n# After " + bank.name + "_load(lcd), show a character with lcd.write(code):\n";
        // BankCodes gives one code per character in the same order, so k indexes both lists. In 5
        // x 10 mode the second character is listed as lcd.write(2).
        const std::vector<std::uint8_t> codes = BankCodes(bank);
        for (std::size_t k = 0; k < codes.size(); ++k)
            out +=
                "#   lcd.write(" + std::to_string(codes[k]) + ")  # " + bank.chars[k].name + "\n";
    }
    return out;
}

std::string RenderCircuitPython(const std::vector<Bank>& banks) {
    // Once this has passed, PythonRows writes plain tuples of eight rows and PythonLoad makes one
    // create_char call per character.
    RefuseTall(banks, "CircuitPython's charlcd library (adafruit_character_lcd)", "sets");
    std::string out = Headline(banks, "# ", "");
    out +=
        "# Written for Adafruit CircuitPython CharLCD 3.5 (adafruit_character_lcd):\n# " +
        LoadCall(banks) +
        " takes its lcd object, such as\n"
        "#     from adafruit_character_lcd.character_lcd import Character_LCD_Mono\n"
        "#     lcd = Character_LCD_Mono(rs, en, d4, d5, d6, d7, 16, 2)\n"
        "# or character_lcd_i2c's Character_LCD_I2C(board.I2C(), 16, 2) on Adafruit's backpack.\n";
    for (const Bank& bank : banks) {
        out += '\n';
        for (const LcdChar& c : bank.chars) out += c.name + " = " + PythonRows(c) + "\n";
        // In this library the cursor is set by a method call, where RPLCD assigns to a property,
        // so the command is passed in as text.
        out += PythonLoad(
            bank, "lcd.cursor_position(0, 0)",
            "    # create_char leaves the display's address counter in the character memory\n"
            "    # (CGRAM): without a cursor command after it, the next text would change a\n"
            "    # character instead of showing on the display.\n");
        out += "\n\n# After " + bank.name +
               "_load(lcd), show the characters with lcd.message; code 0 is\n"
               "# written \\x08, which shows the same character:\n";
        // lcd.message takes a string, so all codes of the bank go into one literal, where the
        // RPLCD text has one write for each character.
        out += "#   lcd.message = " + CodeStringLiteral(BankCodes(bank), bank.mode) + "\n";
    }
    return out;
}

}  // namespace core
