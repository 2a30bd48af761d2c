// celvora rom CODE: a glyph of the display's character ROM as a starting point.
#include <cctype>
#include <iostream>

#include "CliArgs.h"
#include "CliInputs.h"
#include "CliOutput.h"
#include "CodeText.h"
#include "Commands.h"
#include "ExportFormats.h"
#include "Identifiers.h"
#include "RomChart.h"
#include "RomIdentify.h"
#include "RomUnicode.h"
#include "TextArt.h"
#include "TypedText.h"
#include "UsageError.h"

namespace cli {

namespace {

bool EndsWithLcd(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".lcd";
}

// Glyphs with a descender (dots below row 7) need 5 x 10 mode.
FontMode GlyphMode(const TCharPattern& glyph) {
    return (glyph[8] | glyph[9] | glyph[10]) ? FontMode::Font5x10 : FontMode::Font5x7;
}

// --table: the whole ROM as a chart; it takes no code and no other output option.
void RunTable(const Args& args, RomCode rom) {
    if (!args.positional.empty()) throw core::UsageError("--table shows every code: give no CODE");
    for (const char* option : {"format", "mode", "name"})
        if (args.Has(option))
            throw core::UsageError("--table prints a chart: --" + std::string(option) +
                                   " does not apply");
    WriteOutput(args.Value("output").value_or("-"), core::RomChartText(rom));
}

// --find CHARACTER: every code whose glyph shows it, one a line, in decimal and hexadecimal;
// the ROM's own reading first, then look-alikes. None is an error.
void RunFind(const Args& args, RomCode rom) {
    if (!args.positional.empty())
        throw core::UsageError("--find looks up a character: give no CODE");
    for (const char* option : {"format", "mode", "name", "table"})
        if (args.Has(option))
            throw core::UsageError("--find prints codes: --" + std::string(option) +
                                   " does not apply");
    const std::string text = args.Value("find").value_or("");
    const auto ch = SingleCharacter(text);
    if (!ch) throw core::UsageError("--find takes one character, not '" + text + "'");
    std::string lines;
    for (const int code : RomCodesForCharacter(rom, *ch))
        lines += core::CodeNumbersText(code) + "\n";
    if (lines.empty())
        throw core::UsageError(std::string("no code of ") + RomCodeText(rom) + " shows " +
                               core::CharacterName(text, 0, text.size(), *ch));
    WriteOutput(args.Value("output").value_or("-"), lines);
}

void RunRom(const Args& args) {
    if (args.Has("identify")) return RunIdentify(args, std::cin, std::cout);
    const RomCode rom = RomOption(args);
    if (args.Has("table")) return RunTable(args, rom);
    if (args.Has("find")) return RunFind(args, rom);
    const RomRange codes = RomDefinedRange(rom);
    if (args.positional.size() != 1)
        throw core::UsageError("give one character code, " + std::to_string(codes.first) + " to " +
                               std::to_string(codes.last));
    const int code = ParseCharCodeIn(args.positional.front(), "CODE", rom);
    const std::string out = args.Value("output").value_or("-");
    const std::string format = args.Value("format").value_or(EndsWithLcd(out) ? "lcd" : "show");

    core::LcdChar c;
    c.source = std::string("ROM ") +
               (rom == RomCode::A00 ? "" : RomCodeText(rom) + std::string(" ")) +
               std::to_string(code);
    c.name = "rom_" + std::to_string(code);
    c.pattern = RomGlyph(rom, code);
    c.mode = ModeOption(args).value_or(GlyphMode(c.pattern));

    if (format == "lcd") return WriteCharFile(out, c);
    if (format == "show") return WriteOutput(out, core::ShowText(c));
    const auto exportFormat = core::ParseExportFormat(format);
    if (!exportFormat)
        throw core::UsageError("unknown format '" + format + "' (formats: lcd, show, " +
                               core::ExportFormatList() + ")");
    const std::string prefix = args.Value("name").value_or("");
    if (args.Has("name"))
        if (const std::string problem = core::ExportNameProblem(prefix); !problem.empty())
            throw core::UsageError("--name '" + prefix + "' " + problem);
    WriteOutput(out, core::RenderExport(*exportFormat, core::MakeBanks({c}, prefix, false)));
}

}  // namespace

const Command kRomCommand = {
    "rom",
    "gives a glyph of the character ROM as a .LCD file or as code, or the whole ROM",
    "Usage: celvora rom CODE [--rom ROM] [--format FMT] [--mode 5x7|5x10]\n"
    "                   [--name NAME] [-o OUT]\n"
    "       celvora rom --table [--rom ROM] [-o OUT]\n"
    "       celvora rom --find CHARACTER [--rom ROM] [-o OUT]\n"
    "       celvora rom --identify\n"
    "Takes the glyph of character code CODE from the character ROM of an HD44780U\n"
    "display: ROM code A00 (Japanese, the default; codes 32 to 255), the table the\n"
    "editor's Load Character uses, or A02 (European; codes 16 to 255); or from a font\n"
    "table of the WS0010 OLED displays: FT00 (English-Japanese), FT01 (Western\n"
    "European I), FT10 (English-Russian), FT11 (Western European II; codes 16 to 255).\n"
    "CODE is decimal (65), hexadecimal ($41, 0x41) or the character itself (A, ä, Ж):\n"
    "the code whose glyph shows it in that ROM.\n"
    "Glyphs with a descender are 5 x 10 characters, the others 5 x 7.\n"
    "--table prints the whole ROM instead, as the 16 x 16 chart of the datasheet (the\n"
    "column a code's high hexadecimal digit, the row its low one) in two halves of 60\n"
    "columns: codes $00 to $7F, then $80 to $FF.\n"
    "--find prints the codes whose glyph shows CHARACTER, one a line in decimal and\n"
    "hexadecimal (\"163 ($A3)\"), the ROM's own first, then look-alikes; when no glyph\n"
    "shows it, it says so and ends with exit code 1.\n"
    "--identify names the ROM of a display that runs the sketch of celvora export\n"
    "--format arduino --probe: it asks at most two questions about what the display\n"
    "shows, each with the candidates' pictures, read as answers from standard input.\n\n"
    "Options:\n"
    "      --rom ROM      A00 (default), A02, FT00, FT01, FT10 or FT11\n"
    "      --table        the whole ROM as a chart\n"
    "      --find CHAR    the codes that show the character CHAR\n"
    "      --identify     ask what the probe sketch shows and name the ROM\n"
    "  -f, --format FMT   lcd (a definition file), show (the default), or any format\n"
    "                     of celvora export\n"
    "  -o, --output OUT   where to write; a name ending in .LCD means --format lcd\n"
    "  -m, --mode MODE    5x7 or 5x10 instead of the glyph's own\n"
    "  -n, --name NAME    prefix of the identifiers in generated code (default rom_CODE)\n"
    "  -h, --help         show this help\n",
    {{"format", 'f', true},
     {"output", 'o', true},
     {"mode", 'm', true},
     {"name", 'n', true},
     {"rom", 0, true},
     {"table", 0, false},
     {"find", 0, true},
     {"identify", 0, false}},
    RunRom,
};

}  // namespace cli
