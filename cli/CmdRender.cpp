// celvora render FILE -o OUT.png: the editor's LCD preview of a character, or a whole
// display showing a character set, as a picture.
#include <QBuffer>
#include <QImage>

#include "CliInputs.h"
#include "CliOutput.h"
#include "CliScreens.h"
#include "Commands.h"
#include "DisplayPicture.h"
#include "PreviewPicture.h"
#include "SetFile.h"
#include "UsageError.h"

namespace cli {

namespace {

constexpr char kPreviewScreen[] = ":/images/preview_screen.png";

// A set, or any of the display's own options, asks for the whole display.
bool WantsDisplay(const Args& args) {
    for (const std::string& path : args.positional)
        if (core::IsSetFileName(path)) return true;
    return args.Has("display") || args.Has("text") || args.Has("text-file") ||
           args.Has("backlight");
}

QImage RenderPreviewOf(const Args& args, RomCode rom) {
    if (args.positional.size() != 1) throw core::UsageError("give one .LCD file");
    const int scale =
        ParseIntIn(args.Value("scale").value_or("4"), 1, core::kPreviewScaleMax, "--scale");
    const int lead = ParseCharCodeIn(args.Value("lead").value_or("32"), "--lead", rom);
    const int follow = ParseCharCodeIn(args.Value("follow").value_or("32"), "--follow", rom);

    const core::LcdChar c = ReadCharFile(args.positional.front());
    const QImage base(kPreviewScreen);
    if (base.isNull()) throw FileError(kPreviewScreen, platform::EInOutError(2, "File not found"));
    return core::RenderPreview(base, c.pattern, c.mode, lead, follow, scale, rom);
}

QImage RenderDisplayOf(const Args& args, RomCode rom) {
    if (args.positional.empty()) throw core::UsageError("give a .lcdset file or .LCD files");
    if (args.Has("lead") || args.Has("follow"))
        throw core::UsageError("--lead and --follow belong to the preview; a display shows --text");
    const int scale =
        ParseIntIn(args.Value("scale").value_or("4"), 1, core::kDisplayScaleMax, "--scale");
    const std::string light = args.Value("backlight").value_or("green");
    const auto backlight = core::ParseBacklight(light);
    if (!backlight)
        throw core::UsageError("--backlight must be green, blue or amber, not '" + light + "'");
    const core::DisplaySize size = DisplayOption(args);

    const TCharacterSet set = SetOf(ReadAllCharacters(args.positional));
    return core::RenderDisplay(DisplayTextOption(args, size, set.mode, rom), set, rom, *backlight,
                               scale);
}

void RunRender(const Args& args) {
    const auto out = args.Value("output");
    if (!out) throw core::UsageError("give the picture's name with -o OUT.png");
    RefuseOutputAmongInputs(*out, InputFiles(args));
    if (args.Has("animation")) {
        if (!IsScreensCommand(args))
            throw core::UsageError("--animation plays the frames of a screens file's screen");
        WriteOutput(*out, AnimateScreensArg(args, *out));
        return;
    }
    if (args.Has("frame") && !IsScreensCommand(args))
        throw core::UsageError("--frame draws a frame of a screens file's screen");
    const RomCode rom = RomOption(args);
    const QImage picture = IsScreensCommand(args) ? RenderScreensArg(args)
                           : WantsDisplay(args)   ? RenderDisplayOf(args, rom)
                                                  : RenderPreviewOf(args, rom);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    WriteOutput(*out, png.toStdString());
}

}  // namespace

const Command kRenderCommand = {
    "render",
    "draws the editor's LCD preview, or a whole display, as a PNG picture",
    "Usage: celvora render FILE.LCD -o OUT.png [--scale N] [--lead CODE]\n"
    "                      [--follow CODE] [--rom ROM]\n"
    "       celvora render FILE.lcdset -o OUT.png [--display WxH]\n"
    "                      [--text TEXT | --text-file FILE]\n"
    "                      [--backlight green|blue|amber] [--scale N] [--rom ROM]\n"
    "       celvora render FILE.lcdscreens --screen NAME|N -o OUT.png\n"
    "                      [--frame K] [--backlight green|blue|amber] [--scale N]\n"
    "       celvora render FILE.lcdscreens --screen NAME|N --animation\n"
    "                      -o OUT.png|OUT.gif [--backlight green|blue|amber] [--scale N]\n"
    "Draws the preview the editor shows: the character between a lead and a follow\n"
    "character of the display's ROM, on the 54 x 39 picture of the display's glass.\n"
    "Rows 8 to 10 show in 5 x 10 mode only.\n"
    "Given a character set (or any of --display, --text, --text-file, --backlight), it\n"
    "draws a whole display instead, as the controller shows TEXT: codes 0 to 15 show the\n"
    "set's slots (in 5 x 7 mode code c shows slot c mod 8; in 5 x 10 mode codes 2k,\n"
    "2k+1, 2k+8 and 2k+9 show slot k), the other codes the ROM's glyphs. .LCD files\n"
    "given instead fill slots 0, 1, ... in order.\n"
    "Given a screens file, it draws one of its screens as the controller shows it; the\n"
    "file gives the display's size, ROM, font, text and backlight (--backlight changes it).\n"
    "An animated screen draws its frame 0, or frame K with --frame; with --animation\n"
    "it writes every frame, each held for its duration and looping: an animated PNG\n"
    "(APNG), or a GIF when OUT ends in .gif (its delays are in hundredths of a second).\n\n"
    "Options:\n"
    "  -o, --output OUT   the PNG file to write (- is standard output)\n"
    "  -s, --scale N      enlarge N times, keeping the dots sharp: 1 to 64 for the\n"
    "                     preview, 1 to 32 for a display (default 4)\n"
    "      --lead CODE    the ROM character on the left (default 32, blank)\n"
    "      --follow CODE  the ROM character on the right (default 32)\n"
    "      --rom ROM      the character ROM: A00 (default, codes 32 to 255), A02\n"
    "                     (European), or the OLED tables FT00, FT01, FT10, FT11\n"
    "                     (codes 16 to 255)\n"
    "      --display WxH  the display's size (default 16x2): 8x1, 8x2, 16x1, 16x2, 16x4,\n"
    "                     20x2, 20x4, 24x2 or 40x2\n"
    "      --text TEXT    what the display shows, one line per display row ($'..\\n..' in\n"
    "                     bash): \\0 to \\7 and \\xHH are codes, \\\\ a backslash, other\n"
    "                     characters printable ASCII; nothing past the display's lines\n"
    "                     and rows. Without it, the slots in use on the first line\n"
    "      --text-file FILE  the text from FILE (- is standard input); either text is\n"
    "                     at most 4096 characters\n"
    "      --backlight B  green (dark dots, the default), blue (white dots) or amber\n"
    "      --screen S     the screen of a screens file: its name, or N from 0 in file\n"
    "                     order\n"
    "      --frame K      the frame of an animated screen, from 0\n"
    "      --animation    every frame of the screen, as an animated picture\n"
    "  -h, --help         show this help\n"
    "A CODE is decimal (65), hexadecimal ($41, 0x41) or the character itself (A).\n",
    {{"output", 'o', true},
     {"scale", 's', true},
     {"lead", 0, true},
     {"follow", 0, true},
     {"rom", 0, true},
     {"display", 0, true},
     {"text", 0, true},
     {"text-file", 0, true},
     {"backlight", 0, true},
     {"screen", 0, true},
     {"frame", 0, true},
     {"animation", 0, false}},
    RunRender,
};

}  // namespace cli
