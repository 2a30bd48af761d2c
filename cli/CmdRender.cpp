// celvora render FILE.LCD -o OUT.png: the editor's LCD preview as a picture.
#include <QBuffer>
#include <QImage>

#include "CliOutput.h"
#include "Commands.h"
#include "PreviewPicture.h"
#include "UsageError.h"

namespace cli {

namespace {

constexpr char kPreviewScreen[] = ":/images/preview_screen.png";

void RunRender(const Args& args) {
    if (args.positional.size() != 1) throw core::UsageError("give one .LCD file");
    const auto out = args.Value("output");
    if (!out) throw core::UsageError("give the picture's name with -o OUT.png");
    const int scale =
        ParseIntIn(args.Value("scale").value_or("4"), 1, core::kPreviewScaleMax, "--scale");
    const int lead = ParseCharCode(args.Value("lead").value_or("32"), "--lead");
    const int follow = ParseCharCode(args.Value("follow").value_or("32"), "--follow");

    RefuseOutputAmongInputs(*out, args.positional);
    const core::LcdChar c = ReadCharFile(args.positional.front());
    const QImage base(kPreviewScreen);
    if (base.isNull()) throw FileError(kPreviewScreen, platform::EInOutError(2, "File not found"));
    const QImage picture = core::RenderPreview(base, c.pattern, c.mode, lead, follow, scale);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    WriteOutput(*out, png.toStdString());
}

}  // namespace

const Command kRenderCommand = {
    "render",
    "draws the editor's LCD preview of a character as a PNG picture",
    "Usage: celvora render FILE.LCD -o OUT.png [--scale N] [--lead CODE] [--follow CODE]\n"
    "Draws the preview the editor shows: the character between a lead and a follow\n"
    "character of the display's ROM, on the 54 x 39 picture of the display's glass.\n"
    "Rows 8 to 10 show in 5 x 10 mode only.\n\n"
    "Options:\n"
    "  -o, --output OUT   the PNG file to write (- is standard output)\n"
    "  -s, --scale N      enlarge N times, 1 to 64, keeping the dots sharp (default 4)\n"
    "      --lead CODE    the ROM character on the left, 32 to 255 (default 32, blank)\n"
    "      --follow CODE  the ROM character on the right (default 32)\n"
    "  -h, --help         show this help\n"
    "A CODE is decimal (65), hexadecimal ($41, 0x41) or the character itself (A).\n",
    {{"output", 'o', true}, {"scale", 's', true}, {"lead", 0, true}, {"follow", 0, true}},
    RunRender,
};

}  // namespace cli
