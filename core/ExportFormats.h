#pragma once
// Code for a bank of characters in the notations firmware is written in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Bank.h"

namespace core {

enum class ExportFormat {
    Basic,
    C,
    Arduino,
    MicroPython,
    Asm,
    Hex,
    Binary,
    Json,
    // For the libraries that drive the displays sold today, most of them on a PCF8574 I2C
    // backpack (ExportLibraries.cpp).
    ArduinoI2c,
    ArduinoHd44780,
    Esphome,
    Rplcd,
    CircuitPython,
};

std::optional<ExportFormat> ParseExportFormat(const std::string& name);
// The --format name: "arduino-i2c".
std::string ExportFormatName(ExportFormat format);
// "basic, c, arduino, arduino-i2c, ...", for help and messages.
std::string ExportFormatList();

// The whole output for the banks, ending in a newline. A UsageError when the format's
// library cannot show the banks (the 5 x 10 font where it has none).
std::string RenderExport(ExportFormat format, const std::vector<Bank>& banks);

// The pieces the formats share.
// "1 character", "3 characters": n with the word that goes with it.
std::string CountText(std::size_t n, const char* one, const char* many);
std::size_t CharCount(const std::vector<Bank>& banks);  // the characters of every bank
std::string HexLiteral(std::uint8_t value);             // "0x0E"
std::string BinaryLiteral(std::uint8_t value);          // "0b01110": five digits, more if needed
// The row values in use, each through literal, joined by ", ". The code formats give the
// dots alone (bits 0 to 4: the display ignores bits 5 to 7, a reader of the code would
// not); JoinBytes keeps the whole bytes, as the file holds them.
std::string JoinRows(const LcdChar& c, std::string (*literal)(std::uint8_t));
std::string JoinBytes(const LcdChar& c, std::string (*literal)(std::uint8_t));
// The pattern with bits 5 to 7 of every row cleared.
TCharPattern DotsOnly(const TCharPattern& pattern);

// One renderer per format. The data notations (ExportData.cpp):
std::string RenderBasic(const std::vector<Bank>& banks);
std::string RenderHex(const std::vector<Bank>& banks);
std::string RenderBinary(const std::vector<Bank>& banks);
std::string RenderJson(const std::vector<Bank>& banks);
// C and Arduino (ExportC.cpp):
std::string RenderC(const std::vector<Bank>& banks);
std::string RenderArduino(const std::vector<Bank>& banks);
// MicroPython and AVR assembly (ExportScript.cpp):
std::string RenderMicroPython(const std::vector<Bank>& banks);
std::string RenderAsm(const std::vector<Bank>& banks);
// The libraries (ExportLibraries.cpp):
std::string RenderArduinoI2c(const std::vector<Bank>& banks);
std::string RenderArduinoHd44780(const std::vector<Bank>& banks);
std::string RenderEsphome(const std::vector<Bank>& banks);
std::string RenderRplcd(const std::vector<Bank>& banks);
std::string RenderCircuitPython(const std::vector<Bank>& banks);

// The arrays and NAME_load() of the Arduino formats, for an object lcd with createChar()
// and setCursor(); startCall names the call that starts the display, for the comments.
std::string ArduinoLoadCode(const std::vector<Bank>& banks, const std::string& startCall);
// The comment lines of the I2C Arduino formats that name the library and give the object's
// declaration and start for a display of columns x rows.
std::string I2cLibraryNote(bool tall, int columns, int rows);
std::string Hd44780LibraryNote(bool tall, int columns, int rows);

}  // namespace core
