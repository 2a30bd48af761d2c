// The data notations: the editor's DATA lines, plain hex and binary lists, and JSON.
#include <algorithm>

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

namespace {

// The rows a set file keeps in "hidden": rows 8 to 10 of the 5 x 7 characters and the
// bank's own, in slot order, each only where a row holds anything.
std::vector<HiddenRows> HiddenOf(const Bank& bank) {
    std::vector<HiddenRows> hidden;
    for (std::size_t slot = 0; slot < bank.chars.size(); ++slot) {
        const LcdChar& c = bank.chars[slot];
        HiddenRows rows{static_cast<int>(slot), {}};
        for (int row = RowsInUse(c.mode); row < kPatternRows; ++row)
            rows.rows.push_back(c.pattern[row]);
        hidden.push_back(std::move(rows));
    }
    hidden.insert(hidden.end(), bank.hidden.begin(), bank.hidden.end());
    std::erase_if(hidden, [](const HiddenRows& h) {
        return std::all_of(h.rows.begin(), h.rows.end(), [](std::uint8_t r) { return r == 0; });
    });
    std::stable_sort(hidden.begin(), hidden.end(),
                     [](const HiddenRows& a, const HiddenRows& b) { return a.slot < b.slot; });
    return hidden;
}

std::string HiddenMember(const std::vector<Bank>& banks) {
    std::string out;
    for (const Bank& bank : banks) {
        for (const HiddenRows& h : HiddenOf(bank)) {
            std::string rows;
            for (const std::uint8_t r : h.rows)
                rows += (rows.empty() ? "" : ", ") + DecimalLiteral(r);
            out += out.empty() ? "\n" : ",\n";
            out += "    {" +
                   (banks.size() > 1 ? "\"bank\": \"" + bank.name + "\", " : std::string()) +
                   "\"slot\": " + std::to_string(h.slot) + ", \"rows\": [" + rows + "]}";
        }
    }
    return out.empty() ? out : ",\n  \"hidden\": [" + out + "\n  ]";
}

}  // namespace

// Names are identifiers, so nothing in them needs escaping. The rows are the whole bytes,
// bits 5 to 7 included: JSON is the notation that carries a file's content unchanged, the
// rows the mode hides too ("hidden", as a set file keeps them; readers that do not know
// it skip it).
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
    return out + "\n  ]" + HiddenMember(banks) + "\n}\n";
}

}  // namespace core
