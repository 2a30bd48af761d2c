// The screens as a MicroPython module.
#include "ExportFormats.h"
#include "ScreenExportBig.h"
#include "ScreenExportTables.h"

namespace core {

namespace {

std::string Number(int n) {
    return std::to_string(n);
}

}  // namespace

// Builds the module's text from top to bottom: the wrapped comment, one constant a screen, the
// glyph, slot and cell tables, the state, then the functions. The tables are joined by index
// alone: a screen's constant picks its row in _slots and _cells, and a number in _slots picks an
// entry of _glyphs, so all of them must keep the order they have in t.
std::string RenderScreensMicroPython(const ScreenTables& t) {
    const std::string& n = t.name;
    std::string text = "Screens for an HD44780 character LCD, made by celvora: " + t.summary +
                       ". " + n +
                       "_show(lcd, screen) makes the display show a screen, in any "
                       "order and as often as you like. It needs an lcd object with "
                       "hal_write_command(cmd) and hal_write_data(data), such as the LcdApi "
                       "classes of lcd_api.py, and writes a glyph into the display's CGRAM only "
                       "where the slot holds another.";
    if (t.play.any)
        text += " Call " + n +
                "_play(lcd) as often as you like: it plays the animated screens by "
                "time.ticks_ms(), sending each frame's changes when its time comes, and never "
                "waits.";
    if (t.tall)
        text +=
            " The usual drivers start the display in 5 x 8 mode, so it first sends the "
            "function-set command for the 5 x 10 font with one line (F=1, N=0): 0x24 on a "
            "4-bit bus (I2C backpacks and most wirings); give function_set=0x34 on an 8-bit "
            "bus.";
    std::string out = Wrapped(text, "# ", "# ");
    // Only the play code needs the clock, so a module without animations imports nothing.
    out += t.play.any ? "\nimport time\n\n" : "\n";
    for (std::size_t s = 0; s < t.constants.size(); ++s)
        out += t.constants[s] + " = " + Number(int(s)) + "\n";
    out += t.countConstant + " = " + Number(int(t.constants.size())) + "\n";

    out += "\n# The glyphs, " + Number(t.rows) + " row bytes each (bit 4 is the leftmost dot).\n";
    out += n + "_glyphs = (\n";
    for (std::size_t g = 0; g < t.glyphs.size(); ++g)
        out += "    bytes([" + HexList(t.glyphs[g].data(), t.rows) + "]),  # " + Number(int(g)) +
               " " + t.glyphNames[g] + "\n";
    out +=
        ")\n\n# For each screen, the glyph each CGRAM slot must hold (None: the slot is left "
        "alone).\n";
    out += n + "_slots = (\n";
    for (std::size_t s = 0; s < t.slotGlyphs.size(); ++s) {
        out += "    (";
        for (int slot = 0; slot < t.slotCount; ++slot) {
            // A slot's -1 becomes None, so entries 4, -1, 0 are written as "4, None, 0".
            const int glyph = t.slotGlyphs[s][slot];
            out += (slot ? ", " : "") + (glyph < 0 ? std::string("None") : Number(glyph));
        }
        out += "),  # " + t.titles[s] + "\n";
    }
    out += ")\n\n# For each screen, the character code of every cell, line by line.\n";
    out += n + "_cells = (\n";
    for (std::size_t s = 0; s < t.cells.size(); ++s) {
        out += "    (  # " + t.titles[s] + "\n";
        for (const DisplayLine& line : t.cells[s])
            out += "        bytes([" + HexList(line.data(), int(line.size())) + "]),\n";
        out += "    ),\n";
    }
    out += ")\n\n_" + n + "_line_address = (";
    for (std::size_t l = 0; l < t.lineAddress.size(); ++l)
        out += (l ? ", " : "") + HexLiteral(static_cast<std::uint8_t>(t.lineAddress[l]));
    // With a single line, "(0x00)" would be a plain number in Python. The trailing comma keeps it
    // a tuple, which _line_address[line] needs.
    out += t.lineAddress.size() == 1 ? ",)\n" : ")\n";
    out += "# The glyph each CGRAM slot holds, as far as this code wrote it (None: not known).\n";
    // A list, since the functions change its elements in place and so need no global statement.
    // All None at first, so the first show writes every slot its screen uses.
    out += "_" + n + "_held = [None] * " + Number(t.slotCount) + "\n";
    if (!t.bigFonts.empty())
        out += "# The screen shown last (None: none yet).\n_" + n + "_current = [None]\n";
    if (t.play.any) out += PlayStatePython(t);
    out += "\n\n";

    out += "def " + n +
           (t.tall ? "_show(lcd, screen, function_set=0x24):\n" : "_show(lcd, screen):\n");
    if (t.tall) out += "    lcd.hal_write_command(function_set)  # 5 x 10 font, one line\n";
    // The one-element list lets the function store the screen without a global statement.
    if (!t.bigFonts.empty()) out += "    _" + n + "_current[0] = screen\n";
    out += "    for slot, glyph in enumerate(" + n + "_slots[screen]):\n";
    // The None test is needed beside the comparison: an unused slot may hold a known glyph, and
    // None would then differ from it and be looked up in _glyphs. A slot not known holds None,
    // which equals no glyph number, so it is written.
    out += "        if glyph is None or _" + n + "_held[slot] == glyph:\n            continue\n";
    // In Python << binds tighter than |, so slot 2 with a shift of 3 gives 0x40 | 16 = 0x50.
    out += "        lcd.hal_write_command(0x40 | slot << " + Number(t.addressShift) +
           ")  # the slot's CGRAM address\n";
    out += "        for row in " + n + "_glyphs[glyph]:\n            lcd.hal_write_data(row)\n";
    out += "        _" + n + "_held[slot] = glyph\n";
    out += "    for line, cells in enumerate(" + n + "_cells[screen]):\n";
    // The address command also takes the data writes back from CGRAM to DDRAM, so the cells must
    // come after the glyphs. An address of 0x40 gives the command 0xC0.
    out += "        lcd.hal_write_command(0x80 | _" + n +
           "_line_address[line])  # the line's DDRAM "
           "address\n";
    out += "        for code in cells:\n            lcd.hal_write_data(code)\n";
    // The first of these continues the body of _show, so no text may come between the loop above
    // and it.
    if (t.play.any) out += ShowStartsPlayPython(t) + PlayFunctionPython(t);
    return out + RenderBigFontsMicroPython(t);
}

}  // namespace core
