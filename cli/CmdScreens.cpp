// celvora screens FILE.lcdscreens: checks a screens file and reports its CGRAM allocation.
#include "CliOutput.h"
#include "CliScreens.h"
#include "Commands.h"
#include "ScreenPicture.h"
#include "TimingReport.h"
#include "UsageError.h"

namespace cli {

namespace {

// Reads the file once, together with the slot plan made for it, and hands both to one of three
// reports. Each report is a finished string before WriteOutput is called, so a report that fails
// leaves the output untouched.
void RunScreens(const Args& args) {
    if (args.positional.size() != 1) throw core::UsageError("give one .lcdscreens file");
    const std::string output = args.Value("output").value_or("-");
    // Comes before the file is read or written, so that "-o" with the input's own name cannot
    // replace the screens file by its report.
    RefuseOutputAmongInputs(output, args.positional);
    const ScreensArg screens = ReadScreensArg(args.positional.front());
    if (args.Has("timing")) {
        WriteOutput(output, core::TimingReport(screens.project, screens.plan));
        return;
    }
    if (const auto font = args.Value("fit")) {
        // Declared outside the try block so that the writing stays outside it too: an error raised
        // by WriteOutput does not get the screens file's path put in front.
        std::string report;
        try {
            report = core::ScreenFitReport(screens.project, screens.plan, *font);
        } catch (const core::UsageError& e) {
            // ScreenFitReport is given the project, the plan and the font name but no path, so the
            // path is added here, as in "menu.lcdscreens: ...". It is thrown as a UsageError again
            // to keep exit code 1; other exceptions pass through unchanged.
            throw core::UsageError(screens.path + ": " + e.what());
        }
        return WriteOutput(output, report);
    }
    // This report takes the path itself, so it needs no wrapping like the one above.
    WriteOutput(output, core::ScreensReport(screens.project, screens.plan, screens.path));
}

}  // namespace

// --timing is a plain switch, while --fit takes the font's name, as the last value of each entry
// says. RunScreens reads both by their long names. Neither has a short letter, which the 0 marks.
const Command kScreensCommand = {
    "screens",
    "checks a screens file and shows each screen's CGRAM slots and bytes",
    "Usage: celvora screens FILE.lcdscreens [--timing | --fit FONT] [-o OUT]\n"
    "Checks a screens file (the screens of a device's display and the glyphs they use;\n"
    "see the README or man celvora) and prints, for each screen in file order, the\n"
    "CGRAM bytes written on entering it and its slots (slot and glyph), then the totals:\n"
    "stepping through the screens in file order, from the last back to the first, and\n"
    "reloading every screen's glyphs. A glyph on two screens in a row keeps its slot;\n"
    "the slots are chosen so that the fewest bytes are written.\n"
    "A file with problems (a glyph name not defined, a name given twice, a character\n"
    "neither the ROM nor a glyph has, a screen with more glyphs than the controller\n"
    "holds) is refused with the file, screen, line and column of each.\n"
    "With --fit, it prints how the big font FONT is shown instead: Fit to Eight for the\n"
    "custom characters the screens leave it, its patterns, each glyph's cells (pattern\n"
    "numbers, ROM codes as $20) and the wrong dots, each glyph with wrong dots drawn as\n"
    "the display shows it (X: lit, not drawn; o: drawn, not lit).\n"
    "With --timing it prints, for each animated screen, every frame's duration, the\n"
    "bytes sent on entering it (address commands + CGRAM + DDRAM, only what changes\n"
    "from the frame before) and its time in milliseconds on each bus: Arduino\n"
    "LiquidCrystal 4-bit and 8-bit, an I2C backpack (PCF8574) at 100 and 400 kHz,\n"
    "MicroPython's lcd_api I2C driver and the controller's own limit. A '!' marks a\n"
    "time longer than the frame's duration, and a note says which rate that bus reaches.\n\n"
    "Options:\n"
    "      --timing       the frames' bytes and times on each bus\n"
    "      --fit FONT     print the fitting of the big font FONT\n"
    "  -o, --output OUT   write to OUT instead of standard output (- is standard output)\n"
    "  -h, --help         show this help\n",
    {{"output", 'o', true}, {"timing", 0, false}, {"fit", 0, true}},
    RunScreens,
};

}  // namespace cli
