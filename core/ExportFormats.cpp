/*
 * Maps export formats to their names and back, sends a render request to the format's own
 * renderer, and holds the text helpers that the renderers share. Row values pass through JoinRows,
 * which clears the bits beyond the dots, or through JoinBytes, which keeps them; both take the
 * number notation as a function such as HexLiteral.
 */
#include "ExportFormats.h"

#include <utility>

namespace core {

namespace {

// Parsing, naming and listing all read this table, so a new format needs one entry here and a case
// in RenderExport. The order is the order of the printed list.
constexpr std::pair<const char*, ExportFormat> kFormats[] = {
    {"basic", ExportFormat::Basic},
    {"c", ExportFormat::C},
    {"arduino", ExportFormat::Arduino},
    {"arduino-i2c", ExportFormat::ArduinoI2c},
    {"arduino-hd44780", ExportFormat::ArduinoHd44780},
    {"esphome", ExportFormat::Esphome},
    {"micropython", ExportFormat::MicroPython},
    {"rplcd", ExportFormat::Rplcd},
    {"circuitpython", ExportFormat::CircuitPython},
    {"asm", ExportFormat::Asm},
    {"hex", ExportFormat::Hex},
    {"binary", ExportFormat::Binary},
    {"json", ExportFormat::Json},
};

}  // namespace

// The match is exact and case-sensitive: "c" is found, "C" gives nullopt.
std::optional<ExportFormat> ParseExportFormat(const std::string& name) {
    for (const auto& [text, format] : kFormats)
        if (name == text) return format;
    return std::nullopt;
}

std::string ExportFormatName(ExportFormat format) {
    for (const auto& [text, f] : kFormats)
        if (f == format) return text;
    return {};
}

std::string ExportFormatList() {
    std::string list;
    for (const auto& entry : kFormats)
        list += (list.empty() ? "" : ", ") + std::string(entry.first);
    return list;
}

// Refusals come from the renderers as exceptions and pass through; the empty string at the end is
// for a value outside the enum.
std::string RenderExport(ExportFormat format, const std::vector<Bank>& banks) {
    switch (format) {
        case ExportFormat::Basic:
            return RenderBasic(banks);
        case ExportFormat::C:
            return RenderC(banks);
        case ExportFormat::Arduino:
            return RenderArduino(banks);
        case ExportFormat::MicroPython:
            return RenderMicroPython(banks);
        case ExportFormat::Asm:
            return RenderAsm(banks);
        case ExportFormat::Hex:
            return RenderHex(banks);
        case ExportFormat::Binary:
            return RenderBinary(banks);
        case ExportFormat::Json:
            return RenderJson(banks);
        case ExportFormat::ArduinoI2c:
            return RenderArduinoI2c(banks);
        case ExportFormat::ArduinoHd44780:
            return RenderArduinoHd44780(banks);
        case ExportFormat::Esphome:
            return RenderEsphome(banks);
        case ExportFormat::Rplcd:
            return RenderRplcd(banks);
        case ExportFormat::CircuitPython:
            return RenderCircuitPython(banks);
    }
    return {};
}

std::string CountText(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::size_t CharCount(const std::vector<Bank>& banks) {
    std::size_t n = 0;
    for (const Bank& bank : banks) n += bank.chars.size();
    return n;
}

std::string HexLiteral(std::uint8_t value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The high four bits pick the first digit, the low four the second: 14 gives "0x0E".
    return {'0', 'x', kHex[value >> 4], kHex[value & 0x0F]};
}

std::string BinaryLiteral(std::uint8_t value) {
    // Five digits draw the five dots of a row, 14 as 0b01110. A value above 0x1F would lose bits
    // that way, so it gets all eight: 0x2E is 0b00101110.
    const int digits = value > 0x1F ? 8 : 5;
    std::string text = "0b";
    for (int bit = digits - 1; bit >= 0; --bit) text += (value >> bit) & 1 ? '1' : '0';
    return text;
}

TCharPattern DotsOnly(const TCharPattern& pattern) {
    TCharPattern dots = pattern;
    // With five dot columns the mask is 0x1F, so 0xEE becomes 0x0E.
    for (std::uint8_t& row : dots) row &= (1u << kDotColumns) - 1;
    return dots;
}

std::string JoinBytes(const LcdChar& c, std::string (*literal)(std::uint8_t)) {
    std::string text;
    for (int row = 0; row < RowsInUse(c.mode); ++row)
        text += (row ? ", " : "") + literal(c.pattern[row]);
    return text;
}

std::string JoinRows(const LcdChar& c, std::string (*literal)(std::uint8_t)) {
    // Works on a copy, so the caller's character keeps its upper bits.
    LcdChar dots = c;
    dots.pattern = DotsOnly(c.pattern);
    return JoinBytes(dots, literal);
}

}  // namespace core
