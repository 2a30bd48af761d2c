#pragma once
// What the screens' code formats share: the tables and names of one export.
#include <string>
#include <vector>

#include "ScreenExportBig.h"
#include "ScreenExportPlay.h"
#include "ScreenPlan.h"

namespace core {

struct ScreenTables {
    std::string name;                     // the prefix of functions and tables: "device"
    std::vector<std::string> constants;   // per screen: "DEVICE_STATUS"
    std::string countConstant;            // "DEVICE_SCREEN_COUNT"
    std::vector<std::string> titles;      // per screen, for comments: "status" in quotes
    std::vector<TCharPattern> glyphs;     // the glyphs the screens show, each once, dots only
    std::vector<std::string> glyphNames;  // per glyph, for comments: "flag" or "flag, flag_too"
    std::vector<std::vector<int>> slotGlyphs;     // per screen and slot: its glyph in glyphs, or -1
    std::vector<std::vector<DisplayLine>> cells;  // per screen: every line's codes
    std::vector<int> lineAddress;                 // the DDRAM address of each line's first cell
    int columns = 16;
    int rows = 8;  // row bytes a glyph
    int slotCount = 8;
    int addressShift = 3;  // CGRAM address of slot k: k << addressShift
    bool tall = false;     // 5 x 10 font
    std::string summary;   // "a 16 x 2 display, ROM A00, 5 x 7 font; 3 screens, 5 glyphs"
    std::vector<BigFontTable> bigFonts;  // their patterns are among glyphs
    PlayTables play;                     // the animations (ScreenExportPlay.h)
};

ScreenTables MakeScreenTables(const ScreenProject& project, const ScreenPlan& plan,
                              const std::string& name);

// The glyph index type of the tables and its "none": a byte while the glyphs fit in one.
bool WideIndex(const ScreenTables& t);
std::string IndexType(const ScreenTables& t);  // "uint8_t" or "uint16_t"
std::string NoGlyph(const ScreenTables& t);    // "0xFF" or "0xFFFF"

// text as comment lines of at most 90 characters, the first after first ("/* ", "// ",
// "# "), the others after more ("   ", "// ", "# "), each ending in a newline.
std::string Wrapped(const std::string& text, const std::string& first, const std::string& more);
// "0x0E, 0x1B, ..." of the first count bytes.
std::string HexList(const std::uint8_t* bytes, int count);
// text with what could end a comment ("*/", line ends) made harmless, in double quotes.
std::string CommentQuote(const std::string& text);

std::string RenderScreensC(const ScreenTables& tables);
std::string RenderScreensArduino(const ScreenTables& tables);
std::string RenderScreensMicroPython(const ScreenTables& tables);
// The Arduino tables and NAME_show(screen), for any object lcd with command(), write() and
// setCursor(), without the opening comment.
std::string ArduinoScreensCode(const ScreenTables& tables);
// The libraries' formats (ScreenExportLibraries.cpp).
std::string RenderScreensArduinoI2c(const ScreenTables& tables);
std::string RenderScreensArduinoHd44780(const ScreenTables& tables);
std::string RenderScreensRplcd(const ScreenTables& tables);
std::string RenderScreensCircuitPython(const ScreenTables& tables);
std::string RenderScreensEsphome(const ScreenTables& tables);

}  // namespace core
