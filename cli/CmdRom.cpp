// celvora rom CODE: a glyph of the display's character ROM as a starting point.
#include <cctype>

#include "CliOutput.h"
#include "Commands.h"
#include "ExportFormats.h"
#include "Identifiers.h"
#include "TextArt.h"
#include "UsageError.h"
#include "uLCDmap.h"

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

void RunRom(const Args& args) {
    if (args.positional.size() != 1) throw core::UsageError("give one character code, 32 to 255");
    const int code = ParseCharCode(args.positional.front(), "CODE");
    const std::string out = args.Value("output").value_or("-");
    const std::string format = args.Value("format").value_or(EndsWithLcd(out) ? "lcd" : "show");

    core::LcdChar c;
    c.source = "ROM " + std::to_string(code);
    c.name = "rom_" + std::to_string(code);
    c.pattern = CharRom[code];
    c.mode = ModeOption(args).value_or(GlyphMode(c.pattern));

    if (format == "lcd") return WriteCharFile(out, c);
    if (format == "show") return WriteOutput(out, core::ShowText(c));
    const auto exportFormat = core::ParseExportFormat(format);
    if (!exportFormat)
        throw core::UsageError("unknown format '" + format + "' (formats: lcd, show, " +
                               core::ExportFormatList() + ")");
    const std::string prefix = args.Value("name").value_or("");
    if (args.Has("name"))
        if (const std::string problem = core::IdentifierProblem(prefix); !problem.empty())
            throw core::UsageError("--name '" + prefix + "' " + problem);
    WriteOutput(out, core::RenderExport(*exportFormat, core::MakeBanks({c}, prefix, false)));
}

}  // namespace

const Command kRomCommand = {
    "rom",
    "gives a glyph of the display's character ROM as a .LCD file or as code",
    "Usage: celvora rom CODE [--format FMT] [--mode 5x7|5x10] [--name NAME] [-o OUT]\n"
    "Takes the glyph of character code CODE (32 to 255) from the character ROM of an\n"
    "HD44780U display with ROM code A00, the table the editor's Load Character uses.\n"
    "CODE is decimal (65), hexadecimal ($41, 0x41) or the character itself (A).\n"
    "Glyphs with a descender are 5 x 10 characters, the others 5 x 7.\n\n"
    "Options:\n"
    "  -f, --format FMT   lcd (a definition file), show (the default), or any format\n"
    "                     of celvora export\n"
    "  -o, --output OUT   where to write; a name ending in .LCD means --format lcd\n"
    "  -m, --mode MODE    5x7 or 5x10 instead of the glyph's own\n"
    "  -n, --name NAME    prefix of the identifiers in generated code (default rom_CODE)\n"
    "  -h, --help         show this help\n",
    {{"format", 'f', true}, {"output", 'o', true}, {"mode", 'm', true}, {"name", 'n', true}},
    RunRom,
};

}  // namespace cli
