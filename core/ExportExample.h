#pragma once
// What the Export Code dialogs and `celvora export --example` add to the code formats that
// drive a display through a library: the library's description (what the code expects),
// and a complete example program around the code, which declares the object, starts the
// display, loads the characters and shows each of them.
#include <string>
#include <vector>

#include "Bank.h"
#include "ExportFormats.h"

namespace core {

// The library a format's code is written for and what the code expects of it: the object's
// name, the includes or imports, the start call. For the data formats, what the text is.
std::string ExportLibraryText(ExportFormat format);

// Whether the format has an example program (the Arduino, RPLCD and CircuitPython formats).
bool HasExample(ExportFormat format);
// "arduino, arduino-i2c, ...", for messages.
std::string ExampleFormatList();

// RenderExport's text inside a complete program for the first bank; a UsageError for a
// format without one, or what RenderExport refuses.
std::string RenderExample(ExportFormat format, const std::vector<Bank>& banks);

}  // namespace core
