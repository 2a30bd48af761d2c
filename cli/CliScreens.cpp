#include "CliScreens.h"

#include <algorithm>

#include "AnimatedPicture.h"
#include "CliOutput.h"
#include "Identifiers.h"
#include "ScreenExport.h"
#include "ScreenFile.h"
#include "ScreenPicture.h"
#include "UsageError.h"

namespace cli {

ScreensArg ReadScreensArg(const std::string& path) {
    ScreensArg screens;
    screens.path = path;
    try {
        screens.project = core::ReadScreenFile(path);
    } catch (const core::ScreenFileError& e) {
        throw core::UsageError(path + ": " + e.what());
    } catch (const platform::EInOutError& e) {
        throw FileError(path, e);
    }
    screens.plan = core::PlanScreens(screens.project);
    if (!screens.plan.problems.empty())
        throw core::UsageError(
            core::ProblemsText(screens.project, screens.plan.problems, path + ": "));
    return screens;
}

bool IsScreensCommand(const Args& args) {
    return std::any_of(args.positional.begin(), args.positional.end(),
                       [](const std::string& path) { return core::IsScreenFileName(path); });
}

int ScreenOption(const Args& args, const ScreensArg& screens) {
    const auto text = args.Value("screen");
    const int count = static_cast<int>(screens.project.screens.size());
    if (!text) throw core::UsageError("give the screen with --screen NAME or --screen N");
    if (const auto index = core::ScreenIndex(screens.project, *text)) return *index;
    const bool digits =
        !text->empty() && text->size() <= 9 &&
        std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits && std::stoi(*text) < count) return std::stoi(*text);
    throw core::UsageError(
        "--screen '" + *text + "' is no screen of " + screens.path + " (" +
        (count ? "its screens are 0 to " + std::to_string(count - 1) + " or their names"
               : std::string("it has no screens")) +
        ")");
}

namespace {

// The one screens file of args, without the options a file of characters takes.
ScreensArg OneScreensFile(const Args& args, std::initializer_list<const char*> refused) {
    if (args.positional.size() != 1)
        throw core::UsageError("give one .lcdscreens file, without other files");
    for (const char* option : refused)
        if (args.Has(option))
            throw core::UsageError(std::string("--") + option +
                                   " is not for a screens file, which gives the display's size, "
                                   "ROM and text itself");
    return ReadScreensArg(args.positional.front());
}

}  // namespace

namespace {

struct PictureOptions {
    int scale = 4;
    core::Backlight backlight = core::Backlight::Green;
};

PictureOptions PictureOptionsOf(const Args& args, const ScreensArg& screens) {
    PictureOptions options;
    options.scale =
        ParseIntIn(args.Value("scale").value_or("4"), 1, core::kDisplayScaleMax, "--scale");
    options.backlight = screens.project.display.backlight;
    if (const auto light = args.Value("backlight")) {
        const auto given = core::ParseBacklight(*light);
        if (!given)
            throw core::UsageError("--backlight must be green, blue or amber, not '" + *light +
                                   "'");
        options.backlight = *given;
    }
    return options;
}

}  // namespace

QImage RenderScreensArg(const Args& args) {
    const ScreensArg screens = OneScreensFile(args, {"lead", "follow", "display", "text", "rom"});
    const int screen = ScreenOption(args, screens);
    const PictureOptions options = PictureOptionsOf(args, screens);
    if (const auto frame = args.Value("frame")) {
        const core::Screen& s = screens.project.screens[screen];
        const int count = core::FrameCount(s);
        const std::string range = core::IsAnimated(s)
                                      ? "its frames are 0 to " + std::to_string(count - 1)
                                      : std::string("it has no frames but 0");
        int k = 0;
        try {
            k = ParseIntIn(*frame, 0, count - 1, "--frame");
        } catch (const core::UsageError&) {
            throw core::UsageError("--frame '" + *frame + "' is no frame of screen \"" + s.name +
                                   "\" (" + range + ")");
        }
        return core::RenderFrame(screens.project, screens.plan, screen, k, options.backlight,
                                 options.scale);
    }
    return core::RenderScreen(screens.project, screens.plan, screen, options.backlight,
                              options.scale);
}

std::string AnimateScreensArg(const Args& args, const std::string& output) {
    if (args.Has("frame")) throw core::UsageError("--frame draws one frame; --animation all");
    const ScreensArg screens = OneScreensFile(args, {"lead", "follow", "display", "text", "rom"});
    const int screen = ScreenOption(args, screens);
    const PictureOptions options = PictureOptionsOf(args, screens);
    const auto frames = core::ScreenAnimation(screens.project, screens.plan, screen,
                                              options.backlight, options.scale);
    const bool gif = QString::fromStdString(output).endsWith(".gif", Qt::CaseInsensitive);
    const QByteArray file = gif ? core::EncodeGif(frames) : core::EncodeApng(frames);
    return file.toStdString();
}

std::string ShowScreensArg(const Args& args) {
    const ScreensArg screens = OneScreensFile(args, {"display", "text", "rom"});
    const core::ScreenDisplay& d = screens.project.display;
    const int count = static_cast<int>(screens.project.screens.size());
    const int only = args.Has("screen") ? ScreenOption(args, screens) : -1;
    std::string out;
    for (int s = 0; s < count; ++s) {
        if (only >= 0 && s != only) continue;
        if (!out.empty()) out += '\n';
        out += "Screen " + std::to_string(s) + " \"" + screens.project.screens[s].name + "\" of " +
               screens.path + ": " + std::to_string(d.size.columns) + " x " +
               std::to_string(d.size.rows) + ", ROM " + RomCodeText(d.rom) + ", " +
               core::ModeText(d.mode) + " font; " +
               core::ScreenSlotsText(screens.project, screens.plan, s) + "\n\n";
        out += core::ScreenArt(screens.project, screens.plan, s);
    }
    return out;
}

std::string ExportScreensArg(const Args& args, const std::string& formatName) {
    const ScreensArg screens = OneScreensFile(args, {"banks"});
    const auto format = core::ParseExportFormat(formatName);
    if (!format || !core::IsScreenExportFormat(*format))
        throw core::UsageError("screens are exported as " + core::ScreenExportFormatList() +
                               ", not '" + formatName + "'");
    const std::string name = args.Value("name").value_or(core::ScreenExportName(screens.path));
    if (args.Has("example"))
        return core::RenderScreenExample(*format, screens.project, screens.plan, name);
    return core::RenderScreenExport(*format, screens.project, screens.plan, name);
}

}  // namespace cli
