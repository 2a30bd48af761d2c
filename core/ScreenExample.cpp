// The screens' example programs: the object declared, the display started, and each screen
// shown in turn for two seconds.
#include "ExportExample.h"
#include "ScreenExport.h"
#include "ScreenExportTables.h"
#include "UsageError.h"

namespace core {

namespace {

// A format listed here also needs its case in RenderScreenExample; without one it would get the
// bare export and no example.
constexpr ExportFormat kWithExample[] = {ExportFormat::Arduino, ExportFormat::ArduinoI2c,
                                         ExportFormat::ArduinoHd44780, ExportFormat::Rplcd,
                                         ExportFormat::CircuitPython};

// start holds the finished lines of setup that start the display, each indented and ended. Screen
// 0 is shown in setup and loop waits before it steps, so the first screen gets its two seconds
// too. With three screens the index then runs 1, 2, 0, 1. The count is written by its constant's
// name, which the exported code has to define.
std::string ArduinoLoop(const ScreenTables& t, const std::string& start) {
    return "\nvoid setup() {\n" + start + "    " + t.name +
           "_show(0);\n}\n\n"
           "// Each screen in turn, for two seconds.\nvoid loop() {\n"
           "    static uint8_t screen = 0;\n    delay(2000);\n"
           "    screen = (screen + 1) % " +
           t.countConstant + ";\n    " + t.name + "_show(screen);\n}\n";
}

// make holds the lines that create lcd, already indented by four spaces for the block they land
// in. The __main__ test lets another program import the module without starting the display.
// Unlike the Arduino call, the show function here is passed lcd as an argument.
std::string PythonMain(const ScreenTables& t, const std::string& make) {
    return "\n\nif __name__ == '__main__':\n    import time\n" + make +
           "    while True:  # each screen in turn, for two seconds\n"
           "        for screen in range(" +
           t.countConstant + "):\n            " + t.name +
           "_show(lcd, screen)\n            time.sleep(2)\n";
}

}  // namespace

bool HasScreenExample(ExportFormat format) {
    for (const ExportFormat f : kWithExample)
        if (f == format) return true;
    return false;
}

std::string RenderScreenExample(ExportFormat format, const ScreenProject& project,
                                const ScreenPlan& plan, const std::string& name) {
    if (!HasScreenExample(format))
        throw UsageError("the " + ExportFormatName(format) +
                         " format has no example for screens (the formats with one: " +
                         ExampleFormatList() + ")");
    // Comes before the tables because it throws UsageError for a plan with problems or a project
    // without screens.
    const std::string code = RenderScreenExport(format, project, plan, name);
    // Made a second time, from the same arguments as inside RenderScreenExport, so that the
    // example calls the function and constant names the export has defined.
    const ScreenTables t = MakeScreenTables(project, plan, name);
    const std::string c = std::to_string(t.columns);
    // A display of 16 columns with two line addresses gives "16, 2".
    const std::string size = c + ", " + std::to_string(t.lineAddress.size());
    switch (format) {
        // In the three Arduino cases the includes and the lcd object go before the exported code,
        // which can then refer to lcd, and setup and loop go after it. A tall font is started as
        // one line, as in lcd.begin(16, 1, LCD_5x10DOTS).
        case ExportFormat::Arduino:
            return "// An example sketch: the display on the pins of Arduino's LiquidCrystal "
                   "examples.\n#include <LiquidCrystal.h>\n\n"
                   "LiquidCrystal lcd(12, 11, 5, 4, 3, 2);  // RS, E, D4 to D7\n\n" +
                   code +
                   ArduinoLoop(
                       t, "    lcd.begin(" + (t.tall ? c + ", 1, LCD_5x10DOTS" : size) + ");\n");
        // This library takes the size and the dot height in the constructor, so begin has no
        // arguments.
        case ExportFormat::ArduinoI2c:
            return "// An example sketch, for de Brabander's LiquidCrystal_I2C (see below for the "
                   "forks).\n#include <Wire.h>\n#include <LiquidCrystal_I2C.h>\n\n"
                   "const uint8_t LCD_ADDRESS = 0x27;  // the backpack's address (0x3F on a "
                   "PCF8574A)\nLiquidCrystal_I2C lcd(LCD_ADDRESS, " +
                   (t.tall ? c + ", 1, LCD_5x10DOTS" : size) + ");\n\n" + code +
                   ArduinoLoop(t, "    lcd.begin();\n    lcd.backlight();\n");
        // The object is declared without an address because hd44780_I2Cexp looks for the backpack
        // itself. Its 5 x 10 constant belongs to the hd44780 class and needs the prefix.
        case ExportFormat::ArduinoHd44780:
            return "// An example sketch.\n#include <Wire.h>\n#include <hd44780.h>\n"
                   "#include <hd44780ioClass/hd44780_I2Cexp.h>\n\nhd44780_I2Cexp lcd;\n\n" +
                   code +
                   ArduinoLoop(t, "    lcd.begin(" +
                                      (t.tall ? c + ", 1, hd44780::HD44780_5x10DOTS" : size) +
                                      ");\n");
        // The Python examples follow the exported code, since the display object is only created
        // in the main block. RPLCD assumes 8 dot rows, so dotsize is written only for the tall
        // font.
        case ExportFormat::Rplcd:
            return code + PythonMain(t,
                                     "    from RPLCD.i2c import CharLCD\n\n"
                                     "    lcd = CharLCD('PCF8574', 0x27, cols=" +
                                         c + ", rows=" + std::to_string(t.lineAddress.size()) +
                                         (t.tall ? ", dotsize=10" : "") + ")\n");
        // The six pins are unpacked as the first arguments, so their order in the list has to stay
        // RS, E, D4 to D7, with the size after them.
        case ExportFormat::CircuitPython:
            return code +
                   PythonMain(t,
                              "    import board\n    import digitalio\n"
                              "    from adafruit_character_lcd.character_lcd import "
                              "Character_LCD_Mono\n\n"
                              "    pins = [digitalio.DigitalInOut(pin)\n"
                              "            for pin in (board.D7, board.D8, board.D9, board.D10, "
                              "board.D11, board.D12)]\n"
                              "    lcd = Character_LCD_Mono(*pins, " +
                                  size + ")  # RS, E, D4 to D7\n");
        // Not reached while kWithExample and the cases above name the same formats.
        default:
            break;
    }
    return code;
}

}  // namespace core
