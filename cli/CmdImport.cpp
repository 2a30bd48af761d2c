// celvora import [TEXT | -] -o FILE.LCD: a definition file from text in any notation.
#include "CliOutput.h"
#include "Commands.h"
#include "ImportParser.h"
#include "UsageError.h"

namespace cli {

namespace {

void RunImport(const Args& args) {
    const auto out = args.Value("output");
    if (!out) throw core::UsageError("give the definition file to write with -o FILE.LCD");
    if (*out == "-") throw core::UsageError("a definition file is binary: give -o FILE.LCD");
    const std::optional<FontMode> mode = ModeOption(args);

    std::string text;
    if (args.positional.empty() || args.positional == std::vector<std::string>{"-"}) {
        RefuseOutputAmongInputs(*out, {"-"});
        text = ReadInput("-", core::kMaxDefinitionText, "the text");
    } else {
        for (const std::string& word : args.positional) text += (text.empty() ? "" : " ") + word;
    }
    // Parsed in full before anything is written: bad input leaves no file behind.
    const core::ImportResult result = core::ParseDefinition(text, mode);
    core::LcdChar c;
    c.pattern = result.pattern;
    c.mode = result.mode;
    WriteCharFile(*out, c);
}

}  // namespace

const Command kImportCommand = {
    "import",
    "makes a .LCD file from row values in any common notation",
    "Usage: celvora import [TEXT... | -] -o FILE.LCD [--mode 5x7|5x10]\n"
    "Reads one character's row values from TEXT, or from standard input when TEXT is\n"
    "missing or -, and writes them as a definition file. It reads:\n"
    "  Char0 DATA $0E,$11,$11,$11,$1F,$11,$11,$00   (the editor's source line)\n"
    "  0x0E, 0x11, ...     B01110 B10001 ...     0b01110, 0b10001, ...     14, 17, ...\n"
    "  {0x0E, ...}   static const uint8_t a[8] = {...};   bytearray([...])   .byte ...\n"
    "  the JSON of `celvora export --format json` (one character)\n"
    "8 values make a 5 x 7 character, 11 a 5 x 10 one; other counts are refused. A row\n"
    "value is 0 to 31 ($1F); in JSON a whole byte, 0 to 255 (bit 7 of row 0 is left\n"
    "out: the file keeps the mode there), with a 5 x 7 character's rows 8 to 10 taken\n"
    "from \"hidden\". Bad input names the column and the token, and writes\n"
    "nothing; reading stops at a twelfth value, and text over 4 MiB is refused.\n\n"
    "Options:\n"
    "  -o, --output FILE  the definition file to write\n"
    "  -m, --mode MODE    5x7 or 5x10 instead of the mode the count gives: 8 values in\n"
    "                     5 x 10 mode leave rows 8 to 10 at 0; 11 values in 5 x 7 mode\n"
    "                     keep rows 8 to 10 in the file\n"
    "  -h, --help         show this help\n",
    {{"output", 'o', true}, {"mode", 'm', true}},
    RunImport,
};

}  // namespace cli
