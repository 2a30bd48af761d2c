#pragma once
// A screens project as code for the device: the glyphs once, each screen's CGRAM slots and
// cells as tables, and a function that makes the display show any screen, writing only the
// slots whose glyph differs from what it last wrote there, then every cell of every line,
// leaving the address counter in DDRAM. The window's Export Code and `celvora export` both
// print these texts.
//
// Adding a format: a renderer in its own file like ScreenExportC.cpp, an entry in
// kScreenExportFormats, and its case in RenderScreenExport.
#include <string>

#include "ExportFormats.h"
#include "ScreenPlan.h"

namespace core {

// The formats, in the order the window lists them (the first is the tool's default).
inline constexpr ExportFormat kScreenExportFormats[] = {
    ExportFormat::Arduino,       ExportFormat::MicroPython,    ExportFormat::C,
    ExportFormat::ArduinoI2c,    ExportFormat::ArduinoHd44780, ExportFormat::Rplcd,
    ExportFormat::CircuitPython, ExportFormat::Esphome};
bool IsScreenExportFormat(ExportFormat format);
// "arduino, micropython, c, ...", for help and messages.
std::string ScreenExportFormatList();

// The name of a file's code: its base name as an identifier ("device" for device.lcdscreens).
std::string ScreenExportName(const std::string& fileName);

// The whole text, ending in a newline; name is an identifier (IdentifierProblem is empty).
// Throws UsageError for a format not among kScreenExportFormats, a plan with problems, or a
// project without screens.
std::string RenderScreenExport(ExportFormat format, const ScreenProject& project,
                               const ScreenPlan& plan, const std::string& name);

// Whether the format has an example program for screens (ScreenExample.cpp), and the
// program: RenderScreenExport's text with the object declared, the display started and each
// screen shown in turn for two seconds. A UsageError for a format without one.
bool HasScreenExample(ExportFormat format);
std::string RenderScreenExample(ExportFormat format, const ScreenProject& project,
                                const ScreenPlan& plan, const std::string& name);

}  // namespace core
