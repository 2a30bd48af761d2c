// The screens as a C header and as an Arduino sketch fragment: the same tables, read from
// program memory on the Arduino.
#include <cctype>

#include "ExportFormats.h"
#include "ScreenExportBig.h"
#include "ScreenExportTables.h"

namespace core {

namespace {

// Prints the code that shows the screens, as a C header driven through two callbacks and as
// Arduino code that uses a global lcd. Both are assembled from the same pieces: the enum of
// screens, the tables, the record of what the CGRAM slots hold, the show function, and then the
// animation and big font code where the project has them. That order matters, since the enum's
// last constant sizes the tables and later functions use the names declared before them. The show
// function is written out once for each language, so a change to its logic belongs in both.
std::string Number(int n) {
    return std::to_string(n);
}

// With big fonts, what the slots hold and the screen shown last are kept beside the tables,
// where the fonts' print functions read and update them too.
// The slots' glyphs kept where every function of the export sees them: big text and the
// animations write slots too.
bool SharedState(const ScreenTables& t) {
    // Without glyphs there are no slots to keep track of, whatever else the project has, so
    // neither the record nor the current screen is printed.
    return (!t.bigFonts.empty() || t.play.any) && !t.glyphs.empty();
}

// Names the record in the body of show. It has to follow the same test as the declaration, which
// SharedStateText prints for the shared record and show itself for its private one.
std::string HeldName(const ScreenTables& t) {
    return SharedState(t) ? t.name + "_held" : "held";
}

std::string SharedStateText(const ScreenTables& t, const std::string& qualifier,
                            const std::string& open, const std::string& close);

// The constants get no values, so they count from 0 and each equals its screen's row in the
// tables. The last one is thereby the number of screens; it also sizes the tables, bounds the
// argument of show and marks that no screen has been shown.
std::string EnumText(const ScreenTables& t) {
    std::string out = "enum {";
    for (const std::string& c : t.constants) out += "\n    " + c + ",";
    return out + "\n    " + t.countConstant + "\n};\n";
}

// The three tables, each name after qualifier ("static const " in C) and its size before
// after ("" or " PROGMEM").
std::string Tables(const ScreenTables& t, const std::string& qualifier, const std::string& after) {
    // A constant of the enum and not a number, so EnumText has to be printed first.
    const std::string screens = "[" + t.countConstant + "]";
    std::string out;
    // A project without glyphs gets the cell table alone; the show functions make the same test
    // before they mention the other two.
    if (!t.glyphs.empty()) {
        out += "\n/* The glyphs, " + Number(t.rows) +
               " row bytes each (bit 4 is the leftmost dot). */\n";
        out += qualifier + "uint8_t " + t.name + "_glyphs[" + Number(int(t.glyphs.size())) + "][" +
               Number(t.rows) + "]" + after + " = {\n";
        for (std::size_t g = 0; g < t.glyphs.size(); ++g)
            out += "    {" + HexList(t.glyphs[g].data(), t.rows) + "}, /* " + Number(int(g)) + " " +
                   t.glyphNames[g] + " */\n";
        out += "};\n\n/* For each screen, the glyph each CGRAM slot must hold (" + NoGlyph(t) +
               ": the slot is left alone). */\n";
        out += qualifier + IndexType(t) + " " + t.name + "_slots" + screens + "[" +
               Number(t.slotCount) + "]" + after + " = {\n";
        for (std::size_t s = 0; s < t.slotGlyphs.size(); ++s) {
            out += "    {";
            for (int slot = 0; slot < t.slotCount; ++slot) {
                // A negative entry means that the screen does not use the slot. It is printed as
                // the no-glyph mark, on which show passes the slot by and big text may take it.
                const int glyph = t.slotGlyphs[s][slot];
                out += (slot ? ", " : "") + (glyph < 0 ? NoGlyph(t) : Number(glyph));
            }
            out += "}, /* " + t.titles[s] + " */\n";
        }
        out += "};\n";
    }
    out += "\n/* For each screen, the character code of every cell, line by line. */\n";
    // Indexed by screen, line and column, in the order in which show sends the cells.
    out += qualifier + "uint8_t " + t.name + "_cells" + screens + "[" +
           Number(int(t.lineAddress.size())) + "][" + Number(t.columns) + "]" + after + " = {\n";
    for (std::size_t s = 0; s < t.cells.size(); ++s) {
        out += "    {/* " + t.titles[s] + " */\n";
        for (const DisplayLine& line : t.cells[s])
            out += "     {" + HexList(line.data(), int(line.size())) + "},\n";
        out += "    },\n";
    }
    return out + "};\n";
}

// The slots must not start at 0, which is a valid glyph: show would take glyph 0 as already
// written and leave whatever the CGRAM holds at power-on.
std::string HeldInitialiser(const ScreenTables& t) {
    std::string out = "{";
    for (int slot = 0; slot < t.slotCount; ++slot) out += (slot ? ", " : "") + NoGlyph(t);
    return out + "}";
}

// Words for starting the display: for C the function set instruction, for the Arduino the call to
// lcd.begin.
std::string FontNote(const ScreenTables& t, bool c) {
    const std::string rows = Number(int(t.lineAddress.size()));
    // Tested first and with a fixed single line, because the HD44780 has no two-line mode with the
    // 5 x 10 font. In 0x24 the bit 0x04 selects that font, and 0x10 more selects the 8-bit bus,
    // giving 0x34.
    if (t.tall)
        return c ? "with one line and the 5 x 10 font (function set 0x24 on a 4-bit bus, 0x34 on "
                   "an 8-bit bus)"
                 : "lcd.begin(" + Number(t.columns) + ", 1, LCD_5x10DOTS)";
    if (!c) return "lcd.begin(" + Number(t.columns) + ", " + rows + ")";
    // More than one line means two-line mode, also on a display with four, which the controller
    // drives as two long lines.
    return t.lineAddress.size() == 1
               ? "with one line and the 5 x 8 font (function set 0x20 on a 4-bit bus, 0x30 on an "
                 "8-bit bus)"
               : "with two lines and the 5 x 8 font (function set 0x28 on a 4-bit bus, 0x38 on an "
                 "8-bit bus)";
}

std::string HeldInitialiser(const ScreenTables& t);

// The text between open and close is a comment in the caller's style: a // comment repeats its
// mark on wrapped lines, while a block comment indents them by three spaces.
std::string SharedStateText(const ScreenTables& t, const std::string& qualifier,
                            const std::string& open, const std::string& close) {
    // An empty text here lets both callers append the result without a test of their own.
    if (!SharedState(t)) return "";
    return "\n" +
           Wrapped("The glyph each CGRAM slot holds, as far as this code wrote it (" + NoGlyph(t) +
                       ": not known), and the screen shown last (" + t.countConstant +
                       ": none yet)." + close,
                   open, open == "// " ? open : "   ") +
           qualifier + IndexType(t) + " " + t.name + "_held[" + Number(t.slotCount) +
           "] = " + HeldInitialiser(t) + ";\n" + qualifier + "uint8_t " + t.name +
           "_current = " + t.countConstant + ";\n";
}

}  // namespace

// Puts the whole header together. The tables and functions are static, so a source file that
// includes it gets its own copy of them and of the slot record.
std::string RenderScreensC(const ScreenTables& t) {
    std::string guard = "CELVORA_" + t.name + "_SCREENS_H";
    // Changes the whole guard to capitals, so the name device gives CELVORA_DEVICE_SCREENS_H. The
    // cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : guard) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string show = t.name + "_show";
    std::string comment =
        "Screens for an HD44780 character LCD, made by celvora: " + t.summary + ". " + show +
        "(screen, command, data) makes the display show a screen, in any order and as often as "
        "you like. command(byte) must send the display an instruction (RS low) and data(byte) a "
        "data byte (RS high), each waiting as long as the display needs (its busy flag, or 40 "
        "us: " +
        show + " sends neither clear nor home). Start the display " + FontNote(t, true) + ". " +
        show +
        " writes a glyph into the display's CGRAM only where the slot holds another "
        "and keeps track of what it wrote, so include this header in one source file only." +
        (t.play.any ? " " + t.name +
                          "_play(now, command, data), called as often as you like with the time "
                          "in milliseconds, plays the animated screens: it sends each frame's "
                          "changes when its time comes and never waits."
                    : std::string()) +
        " */";
    std::string out = Wrapped(comment, "/* ", "   ");
    out += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
    out +=
        EnumText(t) + Tables(t, "static const ", "") + SharedStateText(t, "static ", "/* ", " */");
    if (t.play.any) out += PlayStateC(t, false);
    const std::string lines = Number(int(t.lineAddress.size()));
    const std::string held = HeldName(t);
    // The two callbacks are passed on every call and are not stored, so the header needs no set-up
    // call.
    out += "\nstatic void " + t.name +
           "_show(uint8_t screen, void (*command)(uint8_t), void (*data)(uint8_t)) {\n";
    out += "    /* The DDRAM address of each line's first cell. */\n";
    out += "    static const uint8_t line_address[" + lines + "] = {";
    for (std::size_t l = 0; l < t.lineAddress.size(); ++l)
        out += (l ? ", " : "") + HexLiteral(static_cast<std::uint8_t>(t.lineAddress[l]));
    out += "};\n";
    if (!t.glyphs.empty()) {
        // When nothing else writes slots the record can be private to show. It is static there, so
        // it lasts from call to call.
        if (!SharedState(t)) {
            out += "    /* The glyph each CGRAM slot holds, as far as this code wrote it (" +
                   NoGlyph(t) + ": not known). */\n";
            out += "    static " + IndexType(t) + " held[" + Number(t.slotCount) +
                   "] = " + HeldInitialiser(t) + ";\n";
        }
        // The variables are declared at the top of the function and not in the loops, so older C
        // compilers accept the header. Without glyphs, slot and row are left out, as nothing would
        // use them.
        out += "    uint8_t slot, row, line, column;\n";
    } else {
        out += "    uint8_t line, column;\n";
    }
    // Comes before anything is recorded or sent, so a number out of range leaves both the display
    // and the current screen as they were.
    out += "    if (screen >= " + t.countConstant + ") return;\n";
    // From here on big text keeps off the slots that this screen uses.
    if (SharedState(t)) out += "    " + t.name + "_current = screen;\n";
    if (!t.glyphs.empty()) {
        out += "    for (slot = 0; slot < " + Number(t.slotCount) + "; ++slot) {\n";
        out += "        const " + IndexType(t) + " glyph = " + t.name + "_slots[screen][slot];\n";
        // Passes by a slot that the screen does not use or that already holds the right glyph.
        // Showing the same screen twice therefore sends no glyph the second time, unless other
        // code wrote its slots in between.
        out +=
            "        if (glyph == " + NoGlyph(t) + " || glyph == " + held + "[slot]) continue;\n";
        // One address serves all rows of the glyph, as the display moves on by itself after a data
        // byte. With a shift of 3, slot 1 gives 0x48.
        out += "        command((uint8_t)(0x40 | (slot << " + Number(t.addressShift) +
               "))); /* the slot's CGRAM address */\n";
        out += "        for (row = 0; row < " + Number(t.rows) + "; ++row) data(" + t.name +
               "_glyphs[glyph][row]);\n";
        // Must follow each write, or the next call would compare with a glyph that is no longer
        // there.
        out += "        " + held + "[slot] = glyph;\n    }\n";
    }
    out += "    for (line = 0; line < " + lines + "; ++line) {\n";
    // The cells come after the glyphs because glyph writes leave the address counter in CGRAM; the
    // last command of show thus points it into DDRAM. Lines do not follow one another in DDRAM, so
    // each needs its own address: one that begins at 0x40 is reached with 0xC0.
    out +=
        "        command((uint8_t)(0x80 | line_address[line])); /* the line's DDRAM address */\n";
    out += "        for (column = 0; column < " + Number(t.columns) + "; ++column) data(" + t.name +
           "_cells[screen][line][column]);\n";
    out += "    }\n";
    // Goes at the end of show, after the cells of the screen have been sent.
    if (t.play.any) out += ShowStartsPlayC(t, false);
    out += "}\n";
    if (t.play.any) out += PlayFunctionC(t, false, NoGlyph(t));
    // The big fonts stay inside the include guard and below the tables and the record that they
    // use.
    return out + RenderBigFontsC(t) + "\n#endif\n";
}

std::string RenderScreensArduino(const ScreenTables& t) {
    // Calling front() on an empty list is undefined, so without screens the count constant stands
    // in as the example.
    const std::string example = t.constants.empty() ? t.countConstant : t.constants.front();
    return Wrapped("Screens for an HD44780 character LCD, made by celvora: " + t.summary +
                       ". Paste this below the LiquidCrystal (or compatible) object lcd, started "
                       "with " +
                       FontNote(t, false) + " in setup(). Then " + t.name + "_show(" + example +
                       ") makes the display show a screen, in any order and as often as you like: "
                       "it writes a glyph into the display's CGRAM (with lcd.command() and "
                       "lcd.write()) only where the slot holds another, then every cell of every "
                       "line (with lcd.setCursor() and lcd.write()). The tables are in program "
                       "memory." +
                       (t.play.any ? " Call " + t.name +
                                         "_play() from loop(): it plays the animated screens by "
                                         "millis(), sending each frame's changes when its time "
                                         "comes, and never waits."
                                   : std::string()),
                   "// ", "// ") +
           ArduinoScreensCode(t);
}

// The code without the introduction that RenderScreensArduino puts above it. It expects a global
// object lcd to be declared before it.
std::string ArduinoScreensCode(const ScreenTables& t) {
    // Needed for the slots table alone, whose indices may take 16 bits; glyph rows and cells are
    // bytes and are read with pgm_read_byte.
    const std::string read = WideIndex(t) ? "pgm_read_word" : "pgm_read_byte";
    std::string out;
    // The tables lie in program memory, which plain indexing does not reach on an AVR: it would
    // read RAM at the same address. Every access below therefore goes through a pgm_read macro.
    out += "#include <avr/pgmspace.h>\n\n" + EnumText(t) + Tables(t, "const ", " PROGMEM") +
           SharedStateText(t, "", "// ", "");
    if (t.play.any) out += PlayStateC(t, true);
    const std::string held = HeldName(t);
    out += "\nvoid " + t.name + "_show(uint8_t screen) {\n";
    // The private record, printed on the same condition under which HeldName returns the short
    // name.
    if (!t.glyphs.empty() && !SharedState(t))
        out += "    // The glyph each CGRAM slot holds, as far as this code wrote it (" +
               NoGlyph(t) + ": not known).\n    static " + IndexType(t) + " held[" +
               Number(t.slotCount) + "] = " + HeldInitialiser(t) + ";\n";
    out += "    if (screen >= " + t.countConstant + ") return;\n";
    if (SharedState(t)) out += "    " + t.name + "_current = screen;\n";
    if (!t.glyphs.empty()) {
        out += "    for (uint8_t slot = 0; slot < " + Number(t.slotCount) + "; ++slot) {\n";
        // The index is read once into a variable, since it is compared twice, selects the glyph's
        // rows and is recorded at the end.
        out += "        const " + IndexType(t) + " glyph = " + read + "(&" + t.name +
               "_slots[screen][slot]);\n";
        out +=
            "        if (glyph == " + NoGlyph(t) + " || glyph == " + held + "[slot]) continue;\n";
        out += "        lcd.command(uint8_t(0x40 | (slot << " + Number(t.addressShift) +
               ")));  // the slot's CGRAM address\n";
        out += "        for (uint8_t row = 0; row < " + Number(t.rows) + "; ++row)\n";
        // lcd.write sends the byte itself, where lcd.print would send its decimal digits.
        out += "            lcd.write(pgm_read_byte(&" + t.name + "_glyphs[glyph][row]));\n";
        out += "        " + held + "[slot] = glyph;\n    }\n";
    }
    out +=
        "    for (uint8_t line = 0; line < " + Number(int(t.lineAddress.size())) + "; ++line) {\n";
    // Also takes the address counter out of CGRAM after the glyph writes. The library works out
    // the line's address from the size given to lcd.begin, so that size has to match the one in
    // the introduction.
    out += "        lcd.setCursor(0, line);\n";
    out += "        for (uint8_t column = 0; column < " + Number(t.columns) + "; ++column)\n";
    out += "            lcd.write(pgm_read_byte(&" + t.name + "_cells[screen][line][column]));\n";
    out += "    }\n";
    if (t.play.any) out += ShowStartsPlayC(t, true);
    out += "}\n";
    if (t.play.any) out += PlayFunctionC(t, true, NoGlyph(t));
    // Comes last, as the big font functions use the tables and the shared record printed above.
    out += RenderBigFontsArduino(t);
    return out;
}

}  // namespace core
