// The screens for the libraries of ExportLibraries.cpp: the two Arduino I2C libraries (the
// Arduino tables and show function, with the library's note), RPLCD and CircuitPython's
// charlcd (a function per screen writing its lines, and NAME_show(lcd, screen) loading the
// glyphs it needs first).
#include <cctype>

#include "CodeString.h"
#include "ExportFormats.h"
#include "ScreenExportTables.h"
#include "UsageError.h"

namespace core {

namespace {

std::string Number(int n) {
    return std::to_string(n);
}

std::string Lower(std::string text) {
    // The cast to unsigned char comes first because std::tolower is only defined for values of
    // unsigned char and EOF; a plain char above 0x7F may be negative.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// With no screens there is no front() to take, so the example falls back to the count constant;
// the notes always have a name to put inside the call.
std::string Example(const ScreenTables& t) {
    return t.constants.empty() ? t.countConstant : t.constants.front();
}

std::string ArduinoShowNote(const ScreenTables& t) {
    return Wrapped("Then " + t.name + "_show(" + Example(t) +
                       ") makes the display show a screen, in any order and as often as you "
                       "like: it writes a glyph into the display's CGRAM (with lcd.command() and "
                       "lcd.write()) only where the slot holds another, then every cell of every "
                       "line (with lcd.setCursor() and lcd.write()). The tables are in program "
                       "memory, read with pgm_read_byte().",
                   "// ", "// ");
}

// The big fonts' print functions are not in these formats: say so where the project has any.
std::string BigFontNote(const ScreenTables& t, const std::string& lead) {
    // An empty string adds nothing where the callers append it, so a project without big fonts
    // gets no blank comment line.
    if (t.bigFonts.empty()) return {};
    return Wrapped(
        "The big text on the screens is in their cells; the big fonts' own print "
        "functions are written in the arduino, arduino-i2c, arduino-hd44780, "
        "micropython and c formats only.",
        lead, lead);
}

// The function writing screen s's cells, for the Python formats: "dev_status_screen".
std::string ScreenFunction(const ScreenTables& t, std::size_t s) {
    // PythonScreens uses this name twice, for the def and for the entry in the _screens tuple, so
    // both must come from here. A constant DEV_STATUS gives dev_status_screen; s must be an index
    // into constants.
    return Lower(t.constants[s]) + "_screen";
}

// The parts the Python formats share: constants, glyphs, slots, and NAME_show(lcd, screen),
// with the per-screen functions made by writeScreen.
std::string PythonScreens(const ScreenTables& t, const std::string& intro,
                          std::string (*writeScreen)(const ScreenTables&, std::size_t)) {
    const std::string& n = t.name;
    std::string out = intro + BigFontNote(t, "# ") + "\n";
    // The constants count from 0 in table order, and NAME_show uses the number as the index into
    // both _slots and _screens. So constants, slotGlyphs, titles and cells must list the screens
    // in the same order.
    for (std::size_t s = 0; s < t.constants.size(); ++s)
        out += t.constants[s] + " = " + Number(int(s)) + "\n";
    out += t.countConstant + " = " + Number(int(t.constants.size())) + "\n";
    out += "\n# The glyphs, " + Number(t.rows) + " row bytes each (bit 4 is the leftmost dot)" +
           (t.tall ? ", padded with zeros to the two 8-byte slots create_char fills" : "") + ".\n" +
           n + "_glyphs = (\n";
    // A tall glyph gets five zeros after its rows, so 11 rows make a tuple of 16 entries and the
    // slices [0:8] and [8:16] taken in NAME_show are both full.
    for (std::size_t g = 0; g < t.glyphs.size(); ++g)
        out += "    (" + HexList(t.glyphs[g].data(), t.rows) + (t.tall ? ", 0, 0, 0, 0, 0" : "") +
               "),  # " + Number(int(g)) + " " + t.glyphNames[g] + "\n";
    out +=
        ")\n\n# For each screen, the glyph each CGRAM slot must hold (None: the slot is left "
        "alone).\n" +
        n + "_slots = (\n";
    for (std::size_t s = 0; s < t.slotGlyphs.size(); ++s) {
        out += "    (";
        // A negative entry becomes None and the others stay glyph numbers: the entries 3, -1, 0
        // are written as (3, None, 0).
        for (int slot = 0; slot < t.slotCount; ++slot) {
            const int glyph = t.slotGlyphs[s][slot];
            out += (slot ? ", " : "") + (glyph < 0 ? std::string("None") : Number(glyph));
        }
        // Python reads (3) as a plain number and (3,) as a tuple, so a row of one slot needs the
        // extra comma for enumerate() to work on it.
        out += t.slotCount == 1 ? ",),  # " : "),  # ";
        out += t.titles[s] + "\n";
    }
    out +=
        ")\n# The glyph each CGRAM slot holds, as far as this code wrote it (None: not known).\n";
    // The list starts as all None, which equals no glyph number, so the first NAME_show loads
    // every glyph its screen asks for.
    out += "_" + n + "_held = [None] * " + Number(t.slotCount) + "\n";
    // The functions have to be defined before the _screens tuple below, because Python looks up
    // the names in the tuple as soon as the module is loaded.
    for (std::size_t s = 0; s < t.constants.size(); ++s) {
        out += "\n\ndef " + ScreenFunction(t, s) + "(lcd):\n";
        out += "    # The cells of screen " + t.titles[s] + ".\n" + writeScreen(t, s);
    }
    out += "\n\n_" + n + "_screens = (";
    for (std::size_t s = 0; s < t.constants.size(); ++s)
        out += (s ? ", " : "") + ScreenFunction(t, s);
    // With a single screen the comma keeps this a tuple; without it _screens would be the function
    // itself and could not be indexed by screen.
    out += t.constants.size() == 1 ? ",)\n" : ")\n";
    out += "\n\ndef " + n + "_show(lcd, screen):\n";
    // The glyphs are loaded before the cells are written. Each screen function sets the cursor
    // itself before its first write, so it doesn't depend on where the display's address was left.
    out += "    for slot, glyph in enumerate(" + n + "_slots[screen]):\n";
    out += "        if glyph is None or _" + n + "_held[slot] == glyph:\n            continue\n";
    if (t.tall) {
        // Display slot 3 is written as create_char slots 6 and 7, which is why at most four tall
        // glyphs fit in the eight slots.
        out += "        lcd.create_char(2 * slot, " + n + "_glyphs[glyph][0:8])\n";
        out += "        lcd.create_char(2 * slot + 1, " + n + "_glyphs[glyph][8:16])\n";
    } else {
        out += "        lcd.create_char(slot, " + n + "_glyphs[glyph])\n";
    }
    // The slot is noted as held only after create_char has returned, so a call that raises an
    // exception leaves the old note and the glyph is sent again next time.
    out += "        _" + n + "_held[slot] = glyph\n";
    out += "    _" + n + "_screens[screen](lcd)\n";
    return out;
}

// RPLCD: each line from its first cell, every code through write(), which takes raw bytes.
std::string RplcdScreen(const ScreenTables& t, std::size_t s) {
    // This is the one screen writer here that can meet tall glyphs, as the ESPHome and
    // CircuitPython exports refuse them; so the mode is chosen and not fixed.
    const FontMode mode = t.tall ? FontMode::Font5x10 : FontMode::Font5x7;
    std::string out;
    for (std::size_t line = 0; line < t.cells[s].size(); ++line) {
        out += "    lcd.cursor_pos = (" + Number(int(line)) + ", 0)\n";
        // The b prefix makes a bytes literal, and looping over bytes gives integers, which is what
        // lcd.write() takes. A plain string would give one-character strings.
        out += "    for code in " + CodeStringLiteral(t.cells[s][line], mode, "b") + ":\n";
        out += "        lcd.write(code)\n";
    }
    return out;
}

// charlcd: its cursor_position() takes the line offsets of a 20-column display, so lines 2
// and 3 are written on from the ends of lines 0 and 1, where the controller's next address
// is their first cell on every width.
std::string CircuitPythonScreen(const ScreenTables& t, std::size_t s) {
    const std::vector<DisplayLine>& lines = t.cells[s];
    std::string out;
    for (std::size_t line = 0; line < lines.size() && line < 2; ++line) {
        DisplayLine codes = lines[line];
        if (line + 2 < lines.size())
            codes.insert(codes.end(), lines[line + 2].begin(), lines[line + 2].end());
        out += "    lcd.cursor_position(0, " + Number(int(line)) + ")\n";
        out += "    lcd.message = " + CodeStringLiteral(codes, FontMode::Font5x7) + "\n";
    }
    return out;
}

// ESPHome's lambda: the tables as static arrays, and NAME_show as a lambda of its own that
// loads the glyphs a screen needs with it.loadchar() and prints its lines.
std::string EsphomeLambda(const ScreenTables& t) {
    // The text goes into a YAML block below a lambda: key that is indented by four spaces, so
    // every line of it has to be indented further than that, or the block would end early.
    const std::string in = "      ";
    const std::string& n = t.name;
    // The highest value of the index type is kept to mean no glyph. Up to 254 glyphs, numbered 0
    // to 253, use uint8_t with 0xFF; from 255 glyphs on the tables use uint16_t with 0xFFFF.
    const bool wide = t.glyphs.size() >= 0xFF;
    const std::string index = wide ? "uint16_t" : "uint8_t";
    const std::string none = wide ? "0xFFFF" : "0xFF";
    std::string out;
    // Without glyphs all three tables are left out, as C++ has no arrays of length zero. The
    // loading loop in NAME_show is left out under the same condition, so nothing refers to them.
    if (!t.glyphs.empty()) {
        out += in + "// The glyphs, 8 row bytes each (bit 4 is the leftmost dot).\n";
        out += in + "static const uint8_t " + n + "_glyphs[" + Number(int(t.glyphs.size())) +
               "][8] = {\n";
        for (std::size_t g = 0; g < t.glyphs.size(); ++g)
            out += in + "    {" + HexList(t.glyphs[g].data(), t.rows) + "},  // " + Number(int(g)) +
                   " " + t.glyphNames[g] + "\n";
        out += in + "};\n" + in + "// For each screen, the glyph each CGRAM slot must hold (" +
               none + ": the slot is left alone).\n";
        out += in + "static const " + index + " " + n + "_slots[" + Number(int(t.cells.size())) +
               "][8] = {\n";
        for (std::size_t s = 0; s < t.slotGlyphs.size(); ++s) {
            out += in + "    {";
            for (int slot = 0; slot < t.slotCount; ++slot) {
                const int glyph = t.slotGlyphs[s][slot];
                out += (slot ? ", " : "") + (glyph < 0 ? none : Number(glyph));
            }
            out += "},  // " + t.titles[s] + "\n";
        }
        out += in + "};\n" + in +
               "// The glyph each CGRAM slot holds, as far as this code wrote it.\n";
        // The lambda runs at each update of the display. Being static, this array keeps its values
        // between runs, so a glyph already loaded isn't sent again; it starts with every slot
        // marked as holding none.
        out += in + "static " + index + " " + n + "_held[8] = {";
        for (int slot = 0; slot < 8; ++slot) out += (slot ? ", " : "") + none;
        out += "};\n";
    }
    // The capture is for the display object it, which the inner lambda calls; the static tables
    // can be used without being captured.
    out += in + "auto " + n + "_show = [&](int screen) {\n";
    if (!t.glyphs.empty()) {
        // The screen number comes from a global that an automation can set to any int, so it is
        // checked before it indexes _slots. Without glyphs there is no table to index, and the
        // switch, having no default, prints nothing for an unknown number.
        out += in + "  if (screen < 0 || screen >= " + Number(int(t.cells.size())) + ") return;\n";
        out += in + "  for (int slot = 0; slot < 8; ++slot) {\n";
        out += in + "    const " + index + " glyph = " + n + "_slots[screen][slot];\n";
        out += in + "    if (glyph == " + none + " || glyph == " + n + "_held[slot]) continue;\n";
        // The glyph table is const, so the rows are copied into a local array that can be passed
        // to loadchar().
        out += in + "    uint8_t rows[8];\n";
        out += in + "    for (int row = 0; row < 8; ++row) rows[row] = " + n +
               "_glyphs[glyph][row];\n";
        out += in + "    it.loadchar(slot, rows);\n";
        out += in + "    " + n + "_held[slot] = glyph;\n" + in + "  }\n";
    }
    out += in + "  switch (screen) {\n";
    for (std::size_t s = 0; s < t.cells.size(); ++s) {
        out += in + "    case " + Number(int(s)) + ":  // " + t.titles[s] + "\n";
        // print() takes the column first and then the line, the reverse of RPLCD's cursor_pos.
        for (std::size_t line = 0; line < t.cells[s].size(); ++line)
            out += in + "      it.print(0, " + Number(int(line)) + ", " +
                   CodeStringLiteral(t.cells[s][line], FontMode::Font5x7) + ");\n";
        out += in + "      break;\n";
    }
    // The call stands outside the inner lambda and runs at each update with the current value of
    // the global. The id must be the one RenderScreensEsphome writes under globals:.
    out += in + "  }\n" + in + "};\n" + in + n + "_show(id(" + n + "_screen));\n";
    return out;
}

}  // namespace

std::string RenderScreensEsphome(const ScreenTables& t) {
    // EsphomeLambda relies on this check: it writes arrays of 8 rows and strings for the 5 x 7
    // font without looking at t.tall.
    if (t.tall)
        throw UsageError(
            "the 5 x 10 font cannot be used with ESPHome's lcd_pcf8574 and lcd_gpio components, "
            "which set the display up for the 5 x 7 font only");
    const std::string& n = t.name;
    std::string out = Wrapped(
        "Screens for an HD44780 character LCD, made by celvora: " + t.summary + ".", "# ", "# ");
    out +=
        "# Written for ESPHome 2025.2: the display entry of its lcd_pcf8574 component (a\n"
        "# PCF8574 I2C backpack; the i2c: entry gives the bus's pins). For the lcd_gpio\n"
        "# component (the display on the board's pins) write platform: lcd_gpio, and\n"
        "# data_pins, enable_pin and rs_pin in place of address.\n";
    // Builds the list for the note, such as "0 Status, 1 Menu", with the numbers that the switch
    // in the lambda uses for its cases.
    std::string which;
    for (std::size_t s = 0; s < t.titles.size(); ++s)
        which += (s ? ", " : "") + Number(int(s)) + " " + t.titles[s];
    out += Wrapped(
        "The global " + n + "_screen chooses the screen the display shows (" + which +
            "): set it in an automation with globals.set, and the display shows it at its next "
            "update (component.update: " +
            n +
            "_display shows it at once). The lambda writes a glyph into the display's CGRAM "
            "(with it.loadchar()) only where the slot holds another; in its strings a glyph's "
            "code 0 is written \\x08, which shows the same glyph, as a \\x00 would end the "
            "string.",
        "# ", "# ");
    out += BigFontNote(t, "# ");
    // ESPHome takes initial_value as a string holding a C++ expression, hence the quotes around 0.
    // The display therefore starts with screen 0.
    out += "globals:\n  - id: " + n + "_screen\n    type: int\n    initial_value: '0'\n";
    out += "display:\n  - platform: lcd_pcf8574\n    id: " + n + "_display\n";
    out += "    dimensions: " + Number(t.columns) + "x" + Number(int(t.lineAddress.size())) + "\n";
    // lambda: has to be the last key, because the text of EsphomeLambda follows as its block; a
    // key added after it would need the indentation of the other keys again.
    out += "    address: 0x27\n    lambda: |-\n" + EsphomeLambda(t);
    return out;
}

std::string RenderScreensArduinoI2c(const ScreenTables& t) {
    return Wrapped(
               "Screens for an HD44780 character LCD on a PCF8574 I2C backpack, made by "
               "celvora: " +
                   t.summary + ".",
               "// ", "// ") +
           I2cLibraryNote(t.tall, t.columns, int(t.lineAddress.size())) + ArduinoShowNote(t) +
           ArduinoScreensCode(t);
}

// Differs from RenderScreensArduinoI2c only in the heading and the library note. Both end with the
// same ArduinoScreensCode, so a change to that code has to suit both libraries.
std::string RenderScreensArduinoHd44780(const ScreenTables& t) {
    return Wrapped("Screens for an HD44780 character LCD on an I2C backpack, made by celvora: " +
                       t.summary + ".",
                   "// ", "// ") +
           Hd44780LibraryNote(t.tall, t.columns, int(t.lineAddress.size())) + ArduinoShowNote(t) +
           ArduinoScreensCode(t);
}

// The intro ends up in front of the tables PythonScreens writes, and all of it must be comment
// lines. The dotsize argument is shown only for tall glyphs, because RPLCD otherwise sets up 8-dot
// characters.
std::string RenderScreensRplcd(const ScreenTables& t) {
    const std::string rows = Number(int(t.lineAddress.size()));
    std::string intro =
        Wrapped("Screens for an HD44780 character LCD, made by celvora: " + t.summary + ".", "# ",
                "# ") +
        "# Written for RPLCD 1.3 on a Raspberry Pi: " + t.name +
        "_show(lcd, screen) takes its CharLCD object,\n"
        "# on a PCF8574 I2C backpack\n"
        "#     from RPLCD.i2c import CharLCD\n"
        "#     lcd = CharLCD('PCF8574', 0x27, cols=" +
        Number(t.columns) + ", rows=" + rows + (t.tall ? ", dotsize=10" : "") + ")\n";
    intro += Wrapped("or RPLCD.gpio's CharLCD for a display on the Pi's pins. " + t.name +
                         "_show(lcd, " + Example(t) +
                         ") makes the display show a screen, in any order and as often as you "
                         "like: it writes a glyph into the display's CGRAM (with "
                         "lcd.create_char()) only where the slot holds another, then every cell "
                         "of every line (with lcd.write(), which takes the codes as they are)." +
                         (t.tall ? " A 5 x 10 glyph fills two of create_char's 8-byte slots: "
                                   "slot k is slots 2k and 2k + 1."
                                 : ""),
                     "# ", "# ");
    return PythonScreens(t, intro, RplcdScreen);
}

std::string RenderScreensCircuitPython(const ScreenTables& t) {
    // CircuitPythonScreen writes its strings for the 5 x 7 font only, so tall tables must stop
    // here. The tall branches of PythonScreens are therefore reached from RenderScreensRplcd
    // alone.
    if (t.tall)
        throw UsageError(
            "the 5 x 10 font cannot be used with CircuitPython's charlcd library "
            "(adafruit_character_lcd), which sets the display up for the 5 x 7 font only");
    std::string intro =
        Wrapped("Screens for an HD44780 character LCD, made by celvora: " + t.summary + ".", "# ",
                "# ") +
        "# Written for Adafruit CircuitPython CharLCD 3.5 (adafruit_character_lcd):\n# " + t.name +
        "_show(lcd, screen) takes its lcd object, such as\n"
        "#     from adafruit_character_lcd.character_lcd import Character_LCD_Mono\n"
        "#     lcd = Character_LCD_Mono(rs, en, d4, d5, d6, d7, " +
        Number(t.columns) + ", " + Number(int(t.lineAddress.size())) + ")\n";
    intro += Wrapped("or character_lcd_i2c's Character_LCD_I2C on Adafruit's backpack. " + t.name +
                         "_show(lcd, " + Example(t) +
                         ") makes the display show a screen, in any order and as often as you "
                         "like: it writes a glyph into the display's CGRAM (with "
                         "lcd.create_char()) only where the slot holds another, then every cell "
                         "of every line (with lcd.cursor_position() and lcd.message). In the "
                         "strings a glyph's code 0 is written \\x08, which shows the same glyph.",
                     "# ", "# ");
    return PythonScreens(t, intro, CircuitPythonScreen);
}

}  // namespace core
