// The big fonts in the screens' code: tables and FONT_print_big for C, the Arduino and
// MicroPython. They share the screens' glyph table and their record of what each CGRAM slot
// holds and which screen shows (NAME_held, NAME_current), so each knows what the other wrote.
#include "ScreenExportBig.h"

#include <cstdio>

#include "ExportFormats.h"
#include "ScreenExportTables.h"

namespace core {

namespace {

// Turns the big fonts of a screens project into source text, font by font: a description, the
// font's tables, then its slot search and print_big. MakeBigFontTables first flattens project and
// plan into BigFontTable, and the three Render functions print from that. C and the Arduino share
// one function body, with their differences held in a CFlavour; MicroPython spells out the same
// method separately, so a change to the slot search or the clipping has to be made in both places.
// The printed code uses the screens' tables and slot record by name, so it must follow them in the
// export.
std::string Number(int n) {
    return std::to_string(n);
}

// text as a C string literal: bytes past ASCII and controls in octal, so no digit after
// them is read as part of the escape.
std::string CString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            // A backslash, three digits and the closing zero need five bytes. A C octal escape
            // takes at most three digits, so the bytes C3 A9 followed by the text 1 become
            // \303\2511 and the 1 stays a character of its own.
            char octal[6];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// text as a Python string literal; characters past ASCII stay as they are (the module is
// UTF-8).
std::string PythonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Python reads exactly two digits after \x, so a digit that follows is safe here.
            // Bytes from 0x80 up must not be escaped this way: \xc3\xa9 in a Python string is two
            // characters, and the lookup by character in print_big would miss the glyph.
            char hex[6];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The cells are ints but are narrowed to a byte here, so a value has to lie in 0 to 0xFF to
// survive.
std::string CellList(const std::vector<int>& cells) {
    std::string out;
    for (std::size_t c = 0; c < cells.size(); ++c)
        out += (c ? ", " : "") + HexLiteral(static_cast<std::uint8_t>(cells[c]));
    return out;
}

// Keeps the order of the patterns, because a cell stores the pattern's position in this list and
// not the glyph's index.
std::string PatternList(const BigFontTable& f) {
    std::string out;
    for (std::size_t p = 0; p < f.patternGlyph.size(); ++p)
        out += (p ? ", " : "") + Number(f.patternGlyph[p]);
    return out;
}

// One text for the three languages; the caller passes the call as its language writes it and adds
// the comment's end where one is needed.
std::string Description(const ScreenTables& t, const BigFontTable& f, const std::string& call) {
    return "The big font " + f.title + ", " + Number(f.size.columns) + " x " + Number(f.size.rows) +
           " cells a glyph: " + call +
           " draws text (UTF-8) in it with its top left cell at column and row (from 0), "
           "glyph beside glyph; a character the font lacks is blank cells, and nothing is "
           "drawn past the display's edge. It keeps the font's patterns that CGRAM holds, and "
           "writes a missing one into a slot that the screen shown last (" +
           t.name +
           "_show) leaves alone and that holds none of the font's patterns, so what the "
           "display shows stays as it is; where no slot is left the cell is blank.";
}

// The tables of one font, each name after qualifier and its size before after.
std::string CTables(const ScreenTables& t, const BigFontTable& f, const std::string& qualifier,
                    const std::string& after) {
    const std::string glyphs = "[" + Number(int(f.characters.size())) + "]";
    std::string out = Wrapped("Per glyph of " + f.title +
                                  ", the character it stands for (UTF-8) and its cells row by "
                                  "row from the top: 0 to 7 are its patterns, 0x10 and up ROM "
                                  "codes. */",
                              "/* ", "   ");
    // Five bytes hold the longest UTF-8 character, which has four, and the closing zero that
    // print_big takes as the end of the character.
    out += qualifier + "char " + f.font + "_big_chars" + glyphs + "[5]" + after + " = {";
    for (std::size_t g = 0; g < f.characters.size(); ++g)
        out += (g ? ", " : "") + CString(f.characters[g]);
    out += "};\n";
    // The rows are printed in the same order as the characters, so the index g found in the
    // character table also picks the cells.
    out += qualifier + "uint8_t " + f.font + "_big_cells" + glyphs + "[" + Number(f.size.Cells()) +
           "]" + after + " = {\n";
    for (std::size_t g = 0; g < f.cells.size(); ++g)
        out += "    {" + CellList(f.cells[g]) + "}, /* " + CommentQuote(f.characters[g]) + " */\n";
    out += "};\n";
    // A font drawn with ROM codes alone has no patterns, and C has no arrays of size zero.
    // CFunctions leaves out the slot function on the same condition, so the two tests must stay in
    // step.
    if (!f.patternGlyph.empty())
        out += "/* Its patterns, as glyphs of " + t.name + "_glyphs. */\n" + qualifier +
               IndexType(t) + " " + f.font + "_big_patterns[" + Number(int(f.patternGlyph.size())) +
               "]" + after + " = {" + PatternList(f) + "};\n";
    return out;
}

// The body of print_big for C and the Arduino, written through the four pieces of code
// that differ: reading a table, sending an instruction, a data byte, and the cell address.
struct CFlavour {
    std::string (*read)(const std::string& what);  // a byte of a table
    // Separate from read because the glyph indices may be wider than a byte, while characters,
    // cells and glyph rows are bytes.
    std::string (*readIndex)(const ScreenTables& t, const std::string& what);
    // Ends with the open parenthesis; CFunctions appends the argument and closes it.
    std::string command;                           // "command(" or "lcd.command("
    std::string data;                              // "data(" or "lcd.write("
    // Null makes print_big carry its own table of line addresses and send the DDRAM address
    // itself.
    std::string (*cursor)(const ScreenTables& t);  // moves to (x, y)
    // Begins with a comma so that it can follow a first parameter; CFunctions cuts those two
    // characters off where the parameters start a new line.
    std::string extraParameters;                   // ", void (*command)..." or ""
    std::string extraArguments;                    // ", command, data" or ""
    std::string functionQualifier;                 // "static " or ""
};

// Prints the slot function, if the font has patterns, and then print_big, which calls it and so
// has to come second. The slot function makes two passes over the slots: one looks for the pattern
// as already written, the other for a slot that may be overwritten.
std::string CFunctions(const ScreenTables& t, const BigFontTable& f, const CFlavour& c) {
    const std::string& n = t.name;
    const int patterns = int(f.patternGlyph.size());
    std::string out;
    if (patterns > 0) {
        out += "\n" + Wrapped("The CGRAM slot that shows pattern p of " + f.title +
                                  ", written there first when no slot holds it; 0xFF when no "
                                  "slot is left. */",
                              "/* ", "   ");
        out += "static uint8_t " + f.font + "_big_slot(uint8_t p" + c.extraParameters + ") {\n";
        out += "    const " + IndexType(t) +
               " glyph = " + c.readIndex(t, f.font + "_big_patterns[p]") + ";\n";
        out += "    uint8_t slot, q, row;\n";
        // This pass runs over the whole record before anything is written, so a pattern that the
        // screen itself or earlier big text put into CGRAM is reused and does not take a second
        // slot.
        out += "    for (slot = 0; slot < " + Number(t.slotCount) + "; ++slot)\n";
        out += "        if (" + n + "_held[slot] == glyph) return slot;\n";
        out += "    for (slot = 0; slot < " + Number(t.slotCount) + "; ++slot) {\n";
        // Before the first screen is shown, current equals the screen count and would index past
        // the slots table, so the range test has to come first. In that state no slot counts as
        // taken by a screen.
        out += "        if (" + n + "_current < " + t.countConstant + " && " +
               c.readIndex(t, n + "_slots[" + n + "_current][slot]") + " != " + NoGlyph(t) +
               ") continue;\n";
        // The search ends with q below the pattern count when the slot holds one of this font's
        // patterns. A slot whose content is not known holds the no-glyph mark, matches none of
        // them and may be used.
        out += "        for (q = 0; q < " + Number(patterns) + " && " + n +
               "_held[slot] != " + c.readIndex(t, f.font + "_big_patterns[q]") +
               "; ++q) {\n        }\n";
        out += "        if (q < " + Number(patterns) + ") continue; /* big text may show it */\n";
        // With a shift of 3, slot 5 gives 0x40 | 0x28 = 0x68. From here the display's address
        // counter points into CGRAM, so the caller has to set a DDRAM address before it sends a
        // character code.
        out += "        " + c.command + "(uint8_t)(0x40 | (slot << " + Number(t.addressShift) +
               "))); /* the slot's CGRAM address */\n";
        out += "        for (row = 0; row < " + Number(t.rows) + "; ++row) " + c.data +
               c.read(n + "_glyphs[glyph][row]") + ");\n";
        // The record is shared with the screens' show function, which compares it with what a
        // screen needs and so rewrites this slot when a later screen wants another glyph there.
        out += "        " + n + "_held[slot] = glyph;\n        return slot;\n    }\n";
        // Not a possible slot number, so print_big can tell it apart and draw a blank.
        out += "    return 0xFF;\n}\n";
    }
    const int glyphs = int(f.characters.size());
    out += "\n" + c.functionQualifier + "void " + f.font +
           "_print_big(uint8_t column, uint8_t row, const char *text" +
           (c.extraParameters.empty() ? ") {\n"
                                      : ",\n        " + c.extraParameters.substr(2) + ") {\n");
    if (c.cursor == nullptr) {
        out +=
            "    static const uint8_t line_address[" + Number(int(t.lineAddress.size())) + "] = {";
        for (std::size_t l = 0; l < t.lineAddress.size(); ++l)
            out += (l ? ", " : "") + HexLiteral(static_cast<std::uint8_t>(t.lineAddress[l]));
        out += "};\n";
    }
    // The positions are wider than a byte so that long text runs off the edge and does not wrap
    // round: with glyphs three cells wide, character 90 starts at x = 270, which a byte would turn
    // into column 14.
    out += "    unsigned at, x, y, g;\n    uint8_t n, cell, code;\n";
    // Here at counts characters and n bytes. The position on the display comes from at, while text
    // moves on by the n that the search below leaves behind.
    out += "    for (at = 0; *text; ++at, text += n) {\n";
    out += "        for (g = 0; g < " + Number(glyphs) + "; ++g) {\n";
    // Compares up to the stored closing zero. If text ends first, its zero differs from the stored
    // byte and the loop stops without reading further. The cast to char matters where char is
    // signed: a table byte read as 0xC3 would otherwise not equal the same byte in text.
    out += "            for (n = 0; " + c.read(f.font + "_big_chars[g][n]") +
           " && text[n] == (char)" + c.read(f.font + "_big_chars[g][n]") +
           "; ++n) {\n            }\n";
    // Reaching the stored zero means that the whole character matched, and n is then its length in
    // bytes.
    out += "            if (!" + c.read(f.font + "_big_chars[g][n]") + ") break;\n        }\n";
    out += "        if (g == " + Number(glyphs) + ") /* not in the font: one character, blank */\n";
    // Steps over the continuation bytes of UTF-8, which have the form 10xxxxxx. For C3 A9, n
    // starts at 1, A9 & C0 is 80, and n ends at 2, so the character takes one blank glyph and not
    // two.
    out += "            for (n = 1; (text[n] & 0xC0) == 0x80; ++n) {\n            }\n";
    out += "        for (cell = 0; cell < " + Number(f.size.Cells()) + "; ++cell) {\n";
    // For a font 3 cells wide printed at column 2, cell 4 of the second character gives x = 2 + 1
    // * 3 + 4 % 3 = 6 and y = row + 1.
    out += "            x = column + at * " + Number(f.size.columns) + " + cell % " +
           Number(f.size.columns) + ";\n";
    out += "            y = row + cell / " + Number(f.size.columns) + ";\n";
    // Clips cell by cell, so a glyph may be cut at the edge. It comes before the slot search, so a
    // cell outside the display does not use up a slot.
    out += "            if (x >= " + Number(t.columns) +
           " || y >= " + Number(int(t.lineAddress.size())) + ") continue;\n";
    // For a character not in the font g equals the glyph count, so it must be tested before the
    // table is read. The blank 0x20 lies above the pattern range and skips the slot search.
    out += "            code = g < " + Number(glyphs) + " ? " +
           c.read(f.font + "_big_cells[g][cell]") + " : 0x20;\n";
    if (patterns > 0) {
        out += "            if (code < 0x10) {\n";
        out += "                code = " + f.font + "_big_slot(code" + c.extraArguments + ");\n";
        // With the 5 x 10 font the display ignores the lowest bit of a CGRAM character code, so
        // slot 3 is shown by code 6. The 0xFF is tested before the shift, which would hide it.
        out += t.tall ? "                code = code == 0xFF ? 0x20 : (uint8_t)(code << 1);\n"
                      : "                code = code == 0xFF ? 0x20 : code;\n";
        out += "            }\n";
    }
    // Sent for every cell drawn, and after the slot search, because writing a pattern leaves the
    // address counter in CGRAM. With a line address of 0x40, x = 5 gives 0x80 | 0x45 = 0xC5.
    out += c.cursor ? "            " + c.cursor(t) + ";\n"
                    : "            " + c.command +
                          "(uint8_t)(0x80 | (line_address[y] + x))); /* the cell's DDRAM "
                          "address */\n";
    out += "            " + c.data + "code);\n        }\n    }\n}\n";
    return out;
}

std::string Plain(const std::string& what) {
    return what;
}
std::string PlainIndex(const ScreenTables&, const std::string& what) {
    return what;
}
// The macro takes an address in program memory, hence the & before the element.
std::string Flash(const std::string& what) {
    return "pgm_read_byte(&" + what + ")";
}
// Must agree with the element type that IndexType printed for the table: reading a 16-bit index as
// a byte would lose its upper half.
std::string FlashIndex(const ScreenTables& t, const std::string& what) {
    return (WideIndex(t) ? "pgm_read_word(&" : "pgm_read_byte(&") + what + ")";
}
// x and y are the local variables of the printed print_big, so their names are tied to CFunctions.
std::string LcdCursor(const ScreenTables&) {
    return "lcd.setCursor(x, y)";
}

}  // namespace

// Expects plan.bigFonts in the order of project.bigFonts; a plan with too few entries throws
// through at().
std::vector<BigFontTable> MakeBigFontTables(const ScreenProject& project, const ScreenPlan& plan,
                                            const std::vector<int>& glyphIndex) {
    std::vector<BigFontTable> tables;
    for (std::size_t f = 0; f < project.bigFonts.size(); ++f) {
        const TBigFont& font = project.bigFonts[f];
        const PlannedBigFont& planned = plan.bigFonts.at(f);
        if (font.glyphs.empty()) continue;  // nothing to print
        BigFontTable& t = tables.emplace_back();
        t.font = font.name;
        t.title = CommentQuote(font.name);
        t.size = font.size;
        // Pattern p is glyph firstGlyph + p of the plan, which glyphIndex maps to the printed
        // table: with firstGlyph 12, pattern 1 takes the value of glyphIndex[13].
        for (std::size_t p = 0; p < planned.cells.patterns.size(); ++p)
            t.patternGlyph.push_back(
                glyphIndex.at(static_cast<std::size_t>(planned.firstGlyph) + p));
        // Characters and cells grow together, one entry a glyph, which lets CTables print both
        // tables with the same size.
        for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
            t.characters.push_back(font.glyphs[g].character);
            std::vector<int>& cells = t.cells.emplace_back();
            for (const BigCell& cell : planned.cells.glyphCells.at(g)) cells.push_back(cell.value);
        }
    }
    return tables;
}

// Empty when the project has no big fonts to print, so the caller can append the result without a
// test.
std::string RenderBigFontsC(const ScreenTables& t) {
    // The values go by position, so a field added to CFlavour needs its value at the same place
    // here and in RenderBigFontsArduino.
    const CFlavour c{Plain,
                     PlainIndex,
                     "command(",
                     "data(",
                     nullptr,
                     ", void (*command)(uint8_t), void (*data)(uint8_t)",
                     ", command, data",
                     "static "};
    std::string out;
    for (const BigFontTable& f : t.bigFonts) {
        out += "\n" +
               Wrapped(Description(t, f, f.font + "_print_big(column, row, text, command, data)") +
                           " */",
                       "/* ", "   ");
        out += CTables(t, f, "static const ", "") + CFunctions(t, f, c);
    }
    return out;
}

std::string RenderBigFontsArduino(const ScreenTables& t) {
    // The printed functions call the sketch's global lcd, so no callbacks are passed on and the
    // extra parameters stay empty.
    const CFlavour c{Flash, FlashIndex, "lcd.command(", "lcd.write(", LcdCursor, "", "", ""};
    std::string out;
    for (const BigFontTable& f : t.bigFonts) {
        out += "\n" +
               Wrapped(Description(t, f, f.font + "_print_big(column, row, text)"), "// ", "// ");
        out += CTables(t, f, "const ", " PROGMEM") + CFunctions(t, f, c);
    }
    return out;
}

// Works without CFlavour: a dictionary lookup replaces the search for the character, and None
// stands for both an unknown slot and a missing screen.
std::string RenderBigFontsMicroPython(const ScreenTables& t) {
    const std::string& n = t.name;
    std::string out;
    for (const BigFontTable& f : t.bigFonts) {
        const int patterns = int(f.patternGlyph.size());
        out += "\n\n" + Wrapped(Description(t, f, f.font + "_print_big(lcd, column, row, text)"),
                                "# ", "# ");
        out +=
            "# Per glyph its cells row by row from the top: 0 to 7 its patterns, 0x10 and up "
            "ROM codes.\n";
        out += f.font + "_big_glyphs = {\n";
        for (std::size_t g = 0; g < f.characters.size(); ++g)
            out += "    " + PythonString(f.characters[g]) + ": bytes([" + CellList(f.cells[g]) +
                   "]),\n";
        out += "}\n";
        out += "# Its patterns, as glyphs of " + n + "_glyphs.\n";
        // One pattern needs the trailing comma, since (5) is a number in Python and could not be
        // indexed. No patterns give (), which is valid, so the slot function is printed here even
        // for such a font.
        out += f.font + "_big_patterns = (" + PatternList(f) + (patterns == 1 ? ",)\n" : ")\n");
        out += "\n\ndef _" + f.font + "_big_slot(lcd, p):\n";
        out += "    glyph = " + f.font + "_big_patterns[p]\n";
        out += "    if glyph in _" + n + "_held:\n        return _" + n + "_held.index(glyph)\n";
        out += "    current = _" + n + "_current[0]\n";
        out += "    for slot in range(" + Number(t.slotCount) + "):\n";
        // Tests current against None first, because before the first screen there is no row of the
        // slots table to look at.
        out += "        if current is not None and " + n + "_slots[current][slot] is not None:\n";
        out += "            continue\n";
        out += "        if _" + n + "_held[slot] in " + f.font +
               "_big_patterns:\n            continue  # big text may show it\n";
        // No inner parentheses are needed, as << binds tighter than | in Python.
        out += "        lcd.hal_write_command(0x40 | slot << " + Number(t.addressShift) +
               ")  # the slot's CGRAM address\n";
        out +=
            "        for byte in " + n + "_glyphs[glyph]:\n            lcd.hal_write_data(byte)\n";
        out += "        _" + n + "_held[slot] = glyph\n        return slot\n";
        out += "    return None\n";
        out += "\n\ndef " + f.font + "_print_big(lcd, column, row, text):\n";
        // Iterating a Python string gives whole characters, so no UTF-8 bytes have to be counted
        // as in the C version.
        out += "    for at, character in enumerate(text):\n";
        out += "        cells = " + f.font + "_big_glyphs.get(character)\n";
        out += "        for cell in range(" + Number(f.size.Cells()) + "):\n";
        out += "            x = column + at * " + Number(f.size.columns) + " + cell % " +
               Number(f.size.columns) + "\n";
        out += "            y = row + cell // " + Number(f.size.columns) + "\n";
        out += "            if x >= " + Number(t.columns) +
               " or y >= " + Number(int(t.lineAddress.size())) + ":\n                continue\n";
        out += "            code = 0x20 if cells is None else cells[cell]\n";
        out += "            if code < 0x10:\n";
        out += "                slot = _" + f.font + "_big_slot(lcd, code)\n";
        // The shift belongs to the else branch alone, so a blank stays 0x20 and is not doubled.
        out += "                code = 0x20 if slot is None else slot" +
               std::string(t.tall ? " << 1" : "") + "\n";
        // Follows the slot search for the same reason as in C: a pattern written just before has
        // moved the address counter into CGRAM. The + binds tighter than |, so the sum is formed
        // first.
        out += "            lcd.hal_write_command(0x80 | _" + n +
               "_line_address[y] + x)  # the cell's DDRAM address\n";
        out += "            lcd.hal_write_data(code)\n";
    }
    return out;
}

}  // namespace core
