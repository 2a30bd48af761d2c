// celvora show FILE...: the characters as the editor shows them, in text; with --text, a
// whole display showing them.
#include "CliInputs.h"
#include "CliOutput.h"
#include "CliScreens.h"
#include "Commands.h"
#include "DisplayArt.h"
#include "SetFile.h"
#include "TextArt.h"
#include "UsageError.h"

namespace cli {

namespace {

// The display the characters make as the slots of one set, titled with its size and ROM.
std::string DisplayBlock(const Args& args, const std::vector<core::LcdChar>& chars) {
    // The characters of all the files are joined in the order given, so the first one becomes slot
    // 0, the next slot 1, whichever file each came from.
    const TCharacterSet set = SetOf(chars);
    const core::DisplaySize size = DisplayOption(args);
    const RomCode rom = RomOption(args);
    // For the default display and ROM the title starts with "Display 16 x 2, ROM A00". The text is
    // parsed with the set's mode, since the mode decides which slot a code shows.
    return "Display " + std::to_string(size.columns) + " x " + std::to_string(size.rows) +
           ", ROM " + RomCodeText(rom) + ", " + core::ModeText(set.mode) + " font:\n\n" +
           core::DisplayArt(DisplayTextOption(args, size, set.mode, rom), set, rom);
}

// The slots a 5 x 10 set keeps hidden are named when they hold anything, as ShowText names
// the hidden rows, so nothing in a file goes unseen.
std::string HiddenSlotsNote(const std::string& path, const TCharacterSet& set) {
    std::vector<std::string> held;
    // Starts at the first slot the mode does not show. In 5 x 10 mode four slots are in use, so
    // slots 4 to 7 are looked at; in 5 x 7 mode all eight are shown and the loop has nothing to
    // do.
    for (int slot = SlotsInUse(set.mode); slot < kSetSlots; ++slot)
        if (set.patterns[slot] != TCharPattern{}) held.push_back(std::to_string(slot));
    // With nothing hidden the note is an empty string, which RunShow can append without leaving a
    // stray blank line.
    if (held.empty()) return {};
    // Slots 5 and 7 give "slots 5, 7", a lone slot 5 gives "slot 5".
    std::string list = held.size() == 1 ? "slot " : "slots ";
    for (std::size_t i = 0; i < held.size(); ++i) list += (i ? ", " : "") + held[i];
    return "\n" + path + ": kept for 5 x 7 mode, not shown in 5 x 10 mode: " + list + "\n";
}

// Collects the whole text in out and writes it once at the end, so an unreadable second file
// leaves no half-written output behind. On the way it also gathers the characters of all the files
// in chars, from which the display is drawn afterwards.
void RunShow(const Args& args) {
    if (args.positional.empty()) throw core::UsageError("give at least one .LCD or .lcdset file");
    const std::string output = args.Value("output").value_or("-");
    // Done before the first file is read, and with InputFiles instead of the bare positional list,
    // as in the render command.
    RefuseOutputAmongInputs(output, InputFiles(args));
    // Leaves before the --rom check below, because a screens file names its own ROM.
    if (IsScreensCommand(args)) return WriteOutput(output, ShowScreensArg(args));
    RomOption(args);  // a bad --rom is an error even where no display is drawn
    std::vector<core::LcdChar> chars;
    std::string out;
    for (const std::string& path : args.positional) {
        const bool isSet = core::IsSetFileName(path);
        // The empty set only fills the place for a .LCD file: both later uses of set are guarded
        // by isSet.
        const TCharacterSet set = isSet ? ReadSetArg(path) : TCharacterSet{};
        const std::vector<core::LcdChar> more =
            isSet ? core::SetCharacters(set, path) : ReadCharacters(path);
        for (const core::LcdChar& c : more) {
            // The blank line goes in front of each character but the first, so the text neither
            // starts nor ends with one, and the rule holds across file boundaries.
            if (!out.empty()) out += '\n';
            out += core::ShowText(c);
        }
        // Placed inside the loop so that the note follows the characters of its own file, and its
        // path tells several sets apart.
        if (isSet) out += HiddenSlotsNote(path, set);
        chars.insert(chars.end(), more.begin(), more.end());
    }
    // --rom alone does not bring up the display; it only chooses the glyphs for one that these
    // options ask for.
    if (args.Has("text") || args.Has("text-file") || args.Has("display")) {
        out += '\n';  // appended apart: GCC 12 -O3 misreads "x" + temporary as an overlap
        out += DisplayBlock(args, chars);
    }
    WriteOutput(output, out);
}

}  // namespace

// The display options are repeated from the render command, but --scale and --backlight are absent
// because they mean nothing in text. The help states the default size and the text limit as plain
// words, so they must be kept in step by hand.
const Command kShowCommand = {
    "show",
    "shows a character as dots, with its row values and source line",
    "Usage: celvora show FILE... [-o OUT]\n"
    "                    [--text TEXT | --text-file FILE] [--display WxH]\n"
    "                    [--rom ROM]\n"
    "Shows each character as the editor does: its font mode (5 x 7 or 5 x 10), the dots\n"
    "('#' lit, '.' unlit; the cursor line marked with '*'), the row value of each row,\n"
    "and the source line \"Char0 DATA ...\". Rows 8 to 10 of a 5 x 7 character are kept\n"
    "in the file but not shown; they are listed when they hold anything. A FILE is a\n"
    ".LCD file or a character set (.lcdset), which gives its slots in use in order.\n"
    "With --text, --text-file or --display it then draws the display the characters\n"
    "make as CGRAM slots 0, 1, ... (as celvora render does), in text.\n"
    "       celvora show FILE.lcdscreens [--screen NAME|N] [-o OUT]\n"
    "Shows the screens of a screens file (or the one --screen names: its name, or N from\n"
    "0 in file order) as the display shows them, in text, each with its CGRAM slots.\n\n"
    "Options:\n"
    "      --text TEXT    what the display shows, one line per display row ($'..\\n..' in\n"
    "                     bash): \\0 to \\7 and \\xHH are codes, \\\\ a backslash; without\n"
    "                     it, the slots in use\n"
    "      --text-file FILE  the text from FILE (- is standard input); either text is\n"
    "                     at most 4096 characters\n"
    "      --display WxH  the display's size (default 16x2): 8x1, 8x2, 16x1, 16x2, 16x4,\n"
    "                     20x2, 20x4, 24x2 or 40x2\n"
    "      --rom ROM      the character ROM of the other codes: A00 (default), A02,\n"
    "                     FT00, FT01, FT10 or FT11\n"
    "  -o, --output OUT   write to OUT instead of standard output (- is standard output)\n"
    "  -h, --help         show this help\n",
    {{"output", 'o', true},
     {"text", 0, true},
     {"text-file", 0, true},
     {"display", 0, true},
     {"rom", 0, true},
     {"screen", 0, true}},
    RunShow,
};

}  // namespace cli
