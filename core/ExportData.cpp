// The data notations: the editor's DATA lines, plain hex and binary lists, and JSON.
#include "ExportFormats.h"
#include "SourceText.h"

namespace core {

namespace {

// One line per character, a blank line between banks.
std::string PerCharacterLines(const std::vector<Bank>& banks,
                              std::string (*line)(const LcdChar&, std::size_t slot)) {
    std::string out;
    for (std::size_t b = 0; b < banks.size(); ++b) {
        if (b) out += '\n';
        for (std::size_t slot = 0; slot < banks[b].chars.size(); ++slot)
            out += line(banks[b].chars[slot], slot) + '\n';
    }
    return out;
}

std::string DecimalLiteral(std::uint8_t value) {
    return std::to_string(value);
}

}  // namespace

// The editor's own source line, with the label counting the slots from Char0. The editor
// shows a row's whole byte; as code, the line holds the dots alone.
std::string RenderBasic(const std::vector<Bank>& banks) {
    return PerCharacterLines(banks, [](const LcdChar& c, std::size_t slot) {
        const std::string line = SourceLineText(DotsOnly(c.pattern), c.mode);
        return "Char" + std::to_string(slot) + line.substr(line.find(' '));
    });
}

std::string RenderHex(const std::vector<Bank>& banks) {
    return PerCharacterLines(banks,
                             [](const LcdChar& c, std::size_t) { return JoinRows(c, HexLiteral); });
}

std::string RenderBinary(const std::vector<Bank>& banks) {
    return PerCharacterLines(
        banks, [](const LcdChar& c, std::size_t) { return JoinRows(c, BinaryLiteral); });
}

// Names are identifiers, so nothing in them needs escaping. The rows are the whole bytes,
// bits 5 to 7 included: JSON is the notation that carries a file's content unchanged.
std::string RenderJson(const std::vector<Bank>& banks) {
    std::string out =
        "{\n  \"mode\": \"" + std::string(ModeTag(banks.front().mode)) + "\",\n  \"characters\": [";
    bool first = true;
    for (const Bank& bank : banks) {
        for (std::size_t slot = 0; slot < bank.chars.size(); ++slot) {
            const LcdChar& c = bank.chars[slot];
            out += first ? "\n" : ",\n";
            out += "    {\"name\": \"" + c.name + "\", \"bank\": \"" + bank.name +
                   "\", \"slot\": " + std::to_string(slot) + ", \"rows\": [" +
                   JoinBytes(c, DecimalLiteral) + "]}";
            first = false;
        }
    }
    return out + "\n  ]\n}\n";
}

}  // namespace core
