/*
 * Builds the same probe display in two forms: as the codes the screen holds at the end, and as the
 * source of an Arduino sketch that writes them. Both take the codes from RomProbeCodes and the
 * second line from kSecondLine, so those two cannot drift apart. The order of writing does not
 * come from one place: ProbeScreen has it as C++, and the setup text in RenderProbeSketch has it
 * again, so a change to one layout must be repeated in the other.
 */
#include "ProbeSketch.h"

#include <cstdio>

#include "RomProbe.h"

namespace core {

namespace {

constexpr char kSecondLine[] = "rom --identify";
// The sketch text spells this size out again as lcd.begin(16, 2).
constexpr DisplaySize kProbeDisplay{16, 2};

std::string Hex(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

}  // namespace

std::vector<DisplayLine> ProbeScreen() {
    DisplayLine first;
    const std::vector<int>& codes = RomProbeCodes();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) first.push_back(' ');
        // The place number is a single character, so this works for at most nine codes. Five codes
        // take 5 x 2 cells and 4 blanks, 14 of the 16 columns.
        first.push_back(static_cast<std::uint8_t>('1' + i));
        first.push_back(static_cast<std::uint8_t>(codes[i]));
    }
    const std::string text = kSecondLine;
    DisplayLine second(text.begin(), text.end());
    // Pads with blanks, but would also cut a longer line without a message.
    first.resize(kProbeDisplay.columns, ' ');
    second.resize(kProbeDisplay.columns, ' ');
    return {first, second};
}

std::string RenderProbeSketch() {
    const std::vector<int>& codes = RomProbeCodes();
    std::string list;
    // Codes 65 and 66 would give "0x41, 0x42". The array size in the sketch and its loop bound
    // both come from count below, so they follow the length of this list.
    for (std::size_t i = 0; i < codes.size(); ++i) list += (i ? ", " : "") + Hex(codes[i]);
    const std::string count = std::to_string(codes.size());
    return "// Which character ROM has this display? Made by celvora export --probe.\n"
           "// Upload it to an Arduino wired to the display, then run celvora rom --identify\n"
           "// and answer what the display shows after each place number on its first line.\n"
           "// The pins are those of the Arduino LiquidCrystal examples: RS 12, E 11,\n"
           "// D4 to D7 on 5, 4, 3 and 2; change them below to match your wiring.\n"
           "#include <LiquidCrystal.h>\n\n"
           "LiquidCrystal lcd(12, 11, 5, 4, 3, 2);\n\n"
           "// The codes whose glyphs differ from ROM to ROM, places 1 to " +
           count +
           ".\n"
           "const uint8_t probe_codes[" +
           count + "] = {" + list +
           "};\n\n"
           "void setup() {\n"
           "    lcd.begin(16, 2);\n"
           "    for (uint8_t i = 0; i < " +
           count +
           "; ++i) {\n"
           "        if (i > 0) lcd.write(uint8_t(' '));\n"
           "        lcd.write(uint8_t('1' + i));\n"
           "        lcd.write(probe_codes[i]);\n"
           "    }\n"
           "    lcd.setCursor(0, 1);\n"
           "    lcd.print(\"" +
           kSecondLine +
           "\");\n"
           "}\n\n"
           "void loop() {}\n";
}

}  // namespace core
