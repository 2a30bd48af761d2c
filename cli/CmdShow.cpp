// celvora show FILE.LCD...: the character as the editor shows it, in text.
#include "CliOutput.h"
#include "Commands.h"
#include "TextArt.h"
#include "UsageError.h"

namespace cli {

namespace {

void RunShow(const Args& args) {
    if (args.positional.empty()) throw core::UsageError("give at least one .LCD file");
    const std::string output = args.Value("output").value_or("-");
    RefuseOutputAmongInputs(output, args.positional);
    std::string out;
    for (const std::string& path : args.positional)
        out += (out.empty() ? "" : "\n") + core::ShowText(ReadCharFile(path));
    WriteOutput(output, out);
}

}  // namespace

const Command kShowCommand = {
    "show",
    "shows a character as dots, with its row values and source line",
    "Usage: celvora show FILE.LCD... [-o OUT]\n"
    "Shows each character as the editor does: its font mode (5 x 7 or 5 x 10), the dots\n"
    "('#' lit, '.' unlit; the cursor line marked with '*'), the row value of each row,\n"
    "and the source line \"Char0 DATA ...\". Rows 8 to 10 of a 5 x 7 character are kept\n"
    "in the file but not shown; they are listed when they hold anything.\n\n"
    "Options:\n"
    "  -o, --output OUT   write to OUT instead of standard output (- is standard output)\n"
    "  -h, --help         show this help\n",
    {{"output", 'o', true}},
    RunShow,
};

}  // namespace cli
