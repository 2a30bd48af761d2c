/*
 * Turns a planned screens project into source code for one of several targets. RenderScreenExport
 * checks the format, the plan and the project, has MakeScreenTables gather the names, addresses,
 * glyphs and cells into one ScreenTables, and passes that to the format's renderer. The tables
 * number glyphs anew, so any index from the plan has to be translated before it goes in. The small
 * text helpers keep names and comments valid in the generated code.
 */
#include "ScreenExport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "Identifiers.h"
#include "LcdChar.h"
#include "ScreenExportTables.h"
#include "UsageError.h"

namespace core {

namespace {

std::string Upper(std::string text) {
    // The cast matters: toupper is undefined for a negative char, which bytes from 0x80 up can be.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The letters and digits of text in capitals, any run of others as one "_": "Main menu 2"
// -> "MAIN_MENU_2".
std::string ConstantWords(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Bytes from 0x80 up count as separators even if the locale calls them letters, so
        // constants stay ASCII. A separator adds "_" only after a letter or digit, so a leading
        // run leaves nothing.
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80)
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

// Screen constants, unique and apart from the count's: "DEVICE_STATUS", then
// "DEVICE_STATUS_2" for a second screen whose name reads the same.
std::vector<std::string> ScreenConstants(const ScreenProject& project, const std::string& prefix,
                                         const std::string& count) {
    // Holding the count's constant from the start keeps a screen from taking that name.
    std::set<std::string> taken{count};
    std::vector<std::string> constants;
    for (std::size_t s = 0; s < project.screens.size(); ++s) {
        std::string words = ConstantWords(project.screens[s].name);
        // A name without ASCII letters or digits falls back to the screen's index, counted from 0.
        if (words.empty()) words = "SCREEN_" + std::to_string(s);
        const std::string base = UnreservedName(prefix + "_" + words);
        std::string name = base;
        // Numbers are added to base, not to the last try, so a third equal name ends in _3 and not
        // _2_3. Each try is checked again, because a screen called "Menu 2" may already hold the
        // name that a second "Menu" would get.
        for (int n = 2; taken.count(name); ++n)
            name = UnreservedName(base + "_" + std::to_string(n));
        taken.insert(name);
        constants.push_back(name);
    }
    return constants;
}

// For the formats without a play function, so that no one waits for frames that never come.
std::string FrameZeroNote(const ScreenTables& t) {
    // Empty when nothing is animated, so the callers can append the result without a test.
    if (!t.play.any) return {};
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "\n" + text.
    std::string out = "\n";
    out += Wrapped(
        "The animated screens show their frame 0 in this format; the arduino, arduino-i2c, "
        "arduino-hd44780, micropython and c exports play their frames.",
        "# ", "# ");
    return out;
}

}  // namespace

bool IsScreenExportFormat(ExportFormat format) {
    return std::find(std::begin(kScreenExportFormats), std::end(kScreenExportFormats), format) !=
           std::end(kScreenExportFormats);
}

std::string ScreenExportFormatList() {
    std::string list;
    for (const ExportFormat format : kScreenExportFormats)
        list += (list.empty() ? "" : ", ") + ExportFormatName(format);
    return list;
}

std::string ScreenExportName(const std::string& fileName) {
    // Folder and last extension are dropped first: "ui/menu.json" is sanitised as "menu".
    return SanitiseIdentifier(std::filesystem::path(fileName).stem().string());
}

// Breaks at spaces only: a word longer than the width keeps a line to itself. Empty text still
// gives one line holding the prefix first.
std::string Wrapped(const std::string& text, const std::string& first, const std::string& more) {
    constexpr std::size_t kWidth = 90;
    std::string out, line = first;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // A line as long as its prefix has no word yet, so it takes the next word without a space
        // or a break. While out is empty the prefix is first, afterwards more.
        const bool empty = line.size() == (out.empty() ? first.size() : more.size());
        // The width includes the prefix, and the 1 is the joining space: on a line of 85
        // characters a word of 4 makes 90 and stays, a word of 5 makes 91 and moves down.
        if (!empty && line.size() + 1 + word.size() > kWidth) {
            out += line + "\n";
            line = more;
        } else if (!empty) {
            line += ' ';
        }
        line += word;
        at = end + 1;
    }
    return out + line + "\n";
}

std::string HexList(const std::uint8_t* bytes, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? ", " : "") + HexLiteral(bytes[i]);
    return out;
}

std::string CommentQuote(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 0x20)
            out += ' ';
        else if (c == '*' && i + 1 < text.size() && text[i + 1] == '/')
            out += "* ";
        else
            out += c;
    }
    return out + "\"";
}

// The type and the "no glyph" mark both depend on this test, so they change together. Up to 254
// glyphs use one byte, with indexes 0 to 253 and 0xFF as the mark; from 255 glyphs on both take
// two bytes.
bool WideIndex(const ScreenTables& t) {
    return t.glyphs.size() >= 0xFF;
}
std::string IndexType(const ScreenTables& t) {
    return WideIndex(t) ? "uint16_t" : "uint8_t";
}
std::string NoGlyph(const ScreenTables& t) {
    return WideIndex(t) ? "0xFFFF" : "0xFF";
}

// Screens and big fonts are matched to the project by position, so plan must come from this same
// project.
ScreenTables MakeScreenTables(const ScreenProject& project, const ScreenPlan& plan,
                              const std::string& name) {
    const ScreenDisplay& d = project.display;
    ScreenTables t;
    t.name = name;
    t.countConstant = UnreservedName(Upper(name) + "_SCREEN_COUNT");
    t.constants = ScreenConstants(project, Upper(name), t.countConstant);
    t.columns = d.size.columns;
    t.rows = plan.bytesPerGlyph;
    t.slotCount = CgramSlots(d.mode);
    t.tall = d.mode == FontMode::Font5x10;
    // A tall character takes 16 bytes of CGRAM and a normal one 8, so slot 3 starts at 3 << 4 = 48
    // or 3 << 3 = 24.
    t.addressShift = t.tall ? 4 : 3;
    for (int line = 0; line < d.size.rows; ++line)
        t.lineAddress.push_back((line & 1 ? 0x40 : 0) + (line & 2 ? d.size.columns : 0));

    // The glyphs in the order of the library (the big fonts' patterns after it), each
    // pattern once; a font's patterns are there even when no screen shows them.
    const std::vector<ScreenGlyph>& glyphs = plan.glyphs;
    // Filled in two passes: -1 means unused, 0 at first only marks a pattern as needed, and the
    // loop over glyphs then replaces the mark with the real index. Only the entry that
    // plan.pattern points to is filled, so each lookup has to go through plan.pattern first.
    std::vector<int> tableIndex(glyphs.size(), -1);
    for (const PlannedScreen& screen : plan.screens)
        for (int g : screen.glyphs) tableIndex[plan.pattern[g]] = 0;
    for (const PlannedBigFont& font : plan.bigFonts)
        for (std::size_t p = 0; p < font.cells.patterns.size(); ++p)
            tableIndex[plan.pattern[font.firstGlyph + p]] = 0;
    std::vector<std::vector<std::string>> names;
    // Going through the plan's glyphs in order, not the screens, gives the table its library
    // order.
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        if (tableIndex[g] < 0) continue;
        tableIndex[g] = static_cast<int>(t.glyphs.size());
        t.glyphs.push_back(DotsOnly(glyphs[g].rows));
        // Grows with t.glyphs, so one index serves both lists.
        names.emplace_back();
    }
    // Glyphs that share a pattern share an entry, which collects their different names, each once.
    // Needs the final tableIndex, so it can only run after the numbering above.
    const auto addName = [&](int g) {
        std::vector<std::string>& list = names[tableIndex[plan.pattern[g]]];
        if (std::find(list.begin(), list.end(), glyphs[g].name) == list.end())
            list.push_back(glyphs[g].name);
    };
    for (const PlannedScreen& screen : plan.screens)
        for (int g : screen.glyphs) addName(g);
    for (const PlannedBigFont& font : plan.bigFonts)
        for (std::size_t p = 0; p < font.cells.patterns.size(); ++p)
            addName(font.firstGlyph + static_cast<int>(p));
    for (const auto& list : names) {
        std::string joined;
        for (const std::string& n : list) joined += (joined.empty() ? "" : ", ") + n;
        t.glyphNames.push_back(joined);
    }

    for (std::size_t s = 0; s < plan.screens.size(); ++s) {
        t.titles.push_back(CommentQuote(project.screens[s].name));
        t.cells.push_back(plan.screens[s].codes);
        std::vector<int> slotGlyphs;
        // An unused slot stays -1; others change from the plan's glyph number to the table's.
        for (int g : plan.screens[s].glyphInSlot)
            slotGlyphs.push_back(g < 0 ? -1 : tableIndex[plan.pattern[g]]);
        t.slotGlyphs.push_back(std::move(slotGlyphs));
    }
    // One entry for each glyph of the plan, duplicates included; it stays -1 where no screen or
    // font uses the pattern.
    std::vector<int> glyphIndex;
    for (std::size_t g = 0; g < glyphs.size(); ++g)
        glyphIndex.push_back(tableIndex[plan.pattern[g]]);
    t.bigFonts = MakeBigFontTables(project, plan, glyphIndex);
    t.play = MakePlayTables(project, plan);
    t.summary = "a " + std::to_string(d.size.columns) + " x " + std::to_string(d.size.rows) +
                " display, ROM " + RomCodeText(d.rom) + ", " + ModeText(d.mode) + " font; " +
                CountText(project.screens.size(), "screen", "screens") + ", " +
                CountText(t.glyphs.size(), "glyph", "glyphs");
    return t;
}

std::string RenderScreenExport(ExportFormat format, const ScreenProject& project,
                               const ScreenPlan& plan, const std::string& name) {
    if (!IsScreenExportFormat(format))
        throw UsageError("screens are exported as " + ScreenExportFormatList());
    // Only the first problem is reported, and no code is produced from a plan that has one.
    if (!plan.problems.empty()) throw UsageError(ProblemText(project, plan.problems.front()));
    if (project.screens.empty()) throw UsageError("there are no screens to export");
    const ScreenTables tables = MakeScreenTables(project, plan, name);
    switch (format) {
        case ExportFormat::Arduino:
            return RenderScreensArduino(tables);
        case ExportFormat::MicroPython:
            return RenderScreensMicroPython(tables);
        case ExportFormat::ArduinoI2c:
            return RenderScreensArduinoI2c(tables);
        case ExportFormat::ArduinoHd44780:
            return RenderScreensArduinoHd44780(tables);
        case ExportFormat::Rplcd:
            // The note is written as "#" comments, which this format and the next two accept after
            // their own text.
            return RenderScreensRplcd(tables) + FrameZeroNote(tables);
        case ExportFormat::CircuitPython:
            return RenderScreensCircuitPython(tables) + FrameZeroNote(tables);
        case ExportFormat::Esphome:
            return RenderScreensEsphome(tables) + FrameZeroNote(tables);
        default:
            break;
    }
    // Reached by any accepted format without a case above, so a new entry in kScreenExportFormats
    // comes out as C code until it gets its own case.
    return RenderScreensC(tables);
}

}  // namespace core
