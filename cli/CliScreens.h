#pragma once
// Screens files as the commands take them: read, checked as a whole, and a screen picked
// with --screen.
#include <QImage>
#include <string>

#include "CliArgs.h"
#include "ScreenPlan.h"

namespace cli {

struct ScreensArg {
    std::string path;
    core::ScreenProject project;
    core::ScreenPlan plan;
};

// Reads the file and plans its screens. A file that is no screens project, or one with
// problems, is a UsageError naming the file on every line ("device.lcdscreens: screen
// \"menu\", line 2, column 9: ..."); a failed read is a FileError.
ScreensArg ReadScreensArg(const std::string& path);
// Whether args name one screens file (and nothing else).
bool IsScreensCommand(const Args& args);

// --screen NAME or N (from 0 in file order; a screen's name first); UsageError when it is
// missing or names no screen.
int ScreenOption(const Args& args, const ScreensArg& screens);

// What render, show and export make of the one screens file among args' files: the screen
// of --screen as a picture, every screen (or that of --screen) in text, the code.
// With --frame K, that frame of an animated screen.
QImage RenderScreensArg(const Args& args);
// --animation: every frame of the screen of --screen, as a GIF when the output's name ends
// in ".gif", else as an APNG.
std::string AnimateScreensArg(const Args& args, const std::string& output);
std::string ShowScreensArg(const Args& args);
std::string ExportScreensArg(const Args& args, const std::string& formatName);

}  // namespace cli
