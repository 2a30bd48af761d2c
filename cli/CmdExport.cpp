// celvora export FILE.LCD... --format FMT: code for a bank of characters.
#include <filesystem>

#include "CliInputs.h"
#include "CliOutput.h"
#include "CliScreens.h"
#include "Commands.h"
#include "ExportExample.h"
#include "ExportFormats.h"
#include "Identifiers.h"
#include "ProbeSketch.h"
#include "SetFile.h"
#include "UsageError.h"

namespace cli {

namespace {

// Far beyond any list of file names a bank is made of.
constexpr std::size_t kMaxFileList = 64 * 1024 * 1024;

// "@list" stands for the file names in list, one a line ("@-": standard input); the lists
// read go to lists.
std::vector<std::string> ExpandFileNames(const std::vector<std::string>& words,
                                         std::vector<std::string>& lists) {
    std::vector<std::string> names;
    for (const std::string& word : words) {
        if (word.size() < 2 || word[0] != '@') {
            names.push_back(word);
            continue;
        }
        lists.push_back(word.substr(1));
        const std::string list = ReadInput(lists.back(), kMaxFileList, "the file list");
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t end = list.find('\n', start);
            if (end == std::string::npos) end = list.size();
            std::string line = list.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) names.push_back(line);
            start = end + 1;
        }
    }
    return names;
}

// --probe: the sketch that tells the known ROMs apart, instead of a bank.
void RunProbe(const Args& args, core::ExportFormat format) {
    if (format != core::ExportFormat::Arduino)
        throw core::UsageError("--probe writes an Arduino sketch: give --format arduino");
    if (!args.positional.empty()) throw core::UsageError("--probe shows ROM codes: give no FILE");
    for (const char* option : {"name", "banks", "example"})
        if (args.Has(option))
            throw core::UsageError("--probe writes a whole sketch: --" + std::string(option) +
                                   " does not apply");
    WriteOutput(args.Value("output").value_or("-"), core::RenderProbeSketch());
}

void RunExport(const Args& args) {
    const bool screens = IsScreensCommand(args);
    const std::string formatName = args.Value("format").value_or(screens ? "arduino" : "basic");
    const auto format = core::ParseExportFormat(formatName);
    if (!format)
        throw core::UsageError("unknown format '" + formatName +
                               "' (formats: " + core::ExportFormatList() + ")");
    if (args.Has("probe")) return RunProbe(args, *format);
    const std::string prefix = args.Value("name").value_or("");
    if (args.Has("name"))
        if (const std::string problem = core::ExportNameProblem(prefix); !problem.empty())
            throw core::UsageError("--name '" + prefix + "' " + problem);
    if (screens) {
        const std::string output = args.Value("output").value_or("-");
        RefuseOutputAmongInputs(output, args.positional);
        return WriteOutput(output, ExportScreensArg(args, formatName));
    }

    std::vector<std::string> lists;
    const std::vector<std::string> files = ExpandFileNames(args.positional, lists);
    if (files.empty()) throw core::UsageError("give at least one .LCD or .lcdset file");
    const std::string output = args.Value("output").value_or("-");
    const bool split = args.Has("banks");
    // No display holds more than 8: say so before reading thousands of files.
    if (!split && files.size() > static_cast<std::size_t>(core::BankCapacity(FontMode::Font5x7)))
        throw core::UsageError(std::to_string(files.size()) +
                               " characters given, but a display holds at most 8 (5 x 7 mode) or 4 "
                               "(5 x 10 mode); --banks splits them into banks");
    lists.insert(lists.end(), files.begin(), files.end());
    RefuseOutputAmongInputs(output, lists);
    const auto render = [&](const std::vector<core::Bank>& banks) {
        return args.Has("example") ? core::RenderExample(*format, banks)
                                   : core::RenderExport(*format, banks);
    };
    // One set alone is exported as the Character Set window's Export Code does: named after
    // it (or --name), the slots up to the last one drawn.
    if (files.size() == 1 && core::IsSetFileName(files.front()) && !split) {
        const std::string name =
            args.Has("name")
                ? prefix
                : core::SanitiseIdentifier(std::filesystem::path(files.front()).stem().string());
        WriteOutput(output, render(core::SetExportBanks(ReadSetArg(files.front()), name)));
        return;
    }
    std::vector<core::LcdChar> chars = ReadAllCharacters(files);
    const std::vector<core::Bank> banks = core::MakeBanks(std::move(chars), prefix, split);
    WriteOutput(output, render(banks));
}

}  // namespace

const Command kExportCommand = {
    "export",
    "writes a bank of characters as code: BASIC, C, Arduino, MicroPython, ...",
    "Usage: celvora export FILE... [--format FMT] [--name NAME] [--banks] [--example]\n"
    "                      [-o OUT]\n"
    "       celvora export --format arduino --probe [-o OUT]\n"
    "Writes the characters, in the order given, as one bank: CGRAM slots 0 to 7 in\n"
    "5 x 7 mode (8 row bytes each), 0 to 3 in 5 x 10 mode (11 row bytes each). All\n"
    "characters must be of one font mode. A character set (FILE.lcdset) gives its slots\n"
    "in use, in order, named FILE_0, FILE_1, ...; given alone, it is a bank named FILE\n"
    "(or NAME, its characters NAME_0, ...) up to its last slot drawn, and json keeps\n"
    "the rest of it under \"hidden\". @LIST reads more file names from LIST, one a line\n"
    "(@- from standard input).\n"
    "--probe writes instead a whole Arduino sketch that shows, on a 16 x 2 display,\n"
    "a few ROM codes whose glyphs tell the known ROMs apart; celvora rom --identify\n"
    "then asks what it shows and names the display's ROM.\n\n"
    "Formats:\n"
    "  basic        one \"CharN DATA $..\" line per character, as the editor writes it\n"
    "  c            a C header: a static const uint8_t array per character, a bank table\n"
    "  arduino      arrays and a load function with lcd.createChar() and lcd.setCursor()\n"
    "  arduino-i2c  the same for LiquidCrystal_I2C and its forks (a PCF8574 I2C backpack)\n"
    "  arduino-hd44780  the same for the hd44780 library's hd44780_I2Cexp\n"
    "  esphome      the display entry of ESPHome's lcd_pcf8574 (or lcd_gpio) with its\n"
    "               user_characters (5 x 7 only)\n"
    "  micropython  bytearrays and a load function calling lcd.custom_char()\n"
    "  rplcd        tuples and a load function calling lcd.create_char() (RPLCD, Python)\n"
    "  circuitpython  the same for CircuitPython's charlcd (5 x 7 only)\n"
    "  asm          AVR assembler (avr-as): a label and one .byte line per character\n"
    "  hex          one line per character: 0x0E, 0x11, ...\n"
    "  binary       one line per character: 0b01110, 0b10001, ... (0b literals, which C,\n"
    "               C++, Arduino and Python all read)\n"
    "  json         {\"mode\": ..., \"characters\": [{\"name\", \"bank\", \"slot\", \"rows\"}]}\n\n"
    "       celvora export FILE.lcdscreens [--format arduino|micropython|c|arduino-i2c|\n"
    "                      arduino-hd44780|rplcd|circuitpython|esphome] [--name NAME]\n"
    "                      [--example] [-o OUT]\n"
    "Writes the glyphs of a screens file once, its screens' CGRAM slots and cells as\n"
    "tables, and a function that makes the display show a screen, in any order:\n"
    "Arduino (the default) NAME_show(screen) with an enum of the screens, MicroPython\n"
    "NAME_show(lcd, screen) with constants, C NAME_show(screen, command, data); the\n"
    "I2C Arduino formats as Arduino, RPLCD and CircuitPython NAME_show(lcd, screen) with\n"
    "a function per screen, ESPHome a display lambda that shows the screen a global\n"
    "chooses. It\n"
    "writes only the CGRAM slots whose glyph differs from what it last wrote there. NAME\n"
    "is the file's name without --name.\n\n"
    "Options:\n"
    "  -f, --format FMT   the notation (default basic)\n"
    "  -n, --name NAME    prefix of the identifiers in generated code; without it each\n"
    "                     character is named after its file\n"
    "      --banks        split more characters than a display holds into several banks\n"
    "      --example      a whole program around the code: the object, the display\n"
    "                     started, the characters loaded and shown, or each screen in\n"
    "                     turn (arduino, arduino-i2c, arduino-hd44780, rplcd,\n"
    "                     circuitpython)\n"
    "      --probe        the sketch that shows which ROM a display has (arduino only)\n"
    "  -o, --output OUT   write to OUT instead of standard output (- is standard output)\n"
    "  -h, --help         show this help\n",
    {{"format", 'f', true},
     {"name", 'n', true},
     {"banks", 0, false},
     {"example", 0, false},
     {"output", 'o', true},
     {"probe", 0, false}},
    RunExport,
};

}  // namespace cli
