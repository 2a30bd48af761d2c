#include "DisplayText.h"

#include "RomUnicode.h"
#include "TypedText.h"

namespace core {

namespace {

constexpr std::uint8_t kBlank = 32;

// What the problem list says of a character the display has no code for.
std::string Problem(std::string_view text, std::size_t at, std::size_t length, long point) {
    std::string problem = CharacterName(text, at, length, point);
    problem += point < 0 ? " is not UTF-8; it shows as a blank"
                         : " has no code on the display; it shows as a blank";
    return problem;
}

constexpr const char* kHexEscape = "\\x takes two hexadecimal digits";
constexpr const char* kSlotEscape = "\\0 to \\7 are the codes of the set's characters";

std::string WrongEscape(std::string_view escape, const char* rule) {
    std::string problem = "'";
    problem += escape;
    problem += "' is no code (";
    problem += rule;
    problem += "); it shows as a blank";
    return problem;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \r") == std::string_view::npos;
}

// One line of text, without its line end, as codes; problems get lineNumber.
DisplayLine ParseLine(std::string_view text, int lineNumber, std::size_t columns, RomCode rom,
                      std::vector<DisplayTextProblem>& problems) {
    DisplayLine codes;
    int column = 1;
    std::size_t at = 0;
    for (; at < text.size() && codes.size() < columns; ++column) {
        const char c = text[at];
        if (c == '\\' && at + 1 < text.size()) {
            const char next = text[at + 1];
            if (next >= '0' && next <= '7') {
                codes.push_back(static_cast<std::uint8_t>(next - '0'));
                at += 2, column += 1;
                continue;
            }
            if (next == '\\') {
                codes.push_back('\\');
                at += 2, column += 1;
                continue;
            }
            if (next == 'x') {
                std::size_t digits = 0;
                while (digits < 2 && at + 2 + digits < text.size() &&
                       HexDigitValue(text[at + 2 + digits]) >= 0)
                    ++digits;
                const std::size_t length = 2 + digits;
                if (digits == 2) {
                    codes.push_back(static_cast<std::uint8_t>(HexDigitValue(text[at + 2]) * 16 +
                                                              HexDigitValue(text[at + 3])));
                } else {
                    problems.push_back(
                        {lineNumber, column, WrongEscape(text.substr(at, length), kHexEscape)});
                    codes.push_back(kBlank);
                }
                at += length, column += static_cast<int>(length) - 1;
                continue;
            }
            if (next == '8' || next == '9') {
                problems.push_back(
                    {lineNumber, column, WrongEscape(text.substr(at, 2), kSlotEscape)});
                codes.push_back(kBlank);
                at += 2, column += 1;
                continue;
            }
        }
        const auto [point, length] = DecodeUtf8At(text, at);
        const auto fromRom =
            point > 0x7E ? RomCodeForCharacter(rom, static_cast<char32_t>(point)) : std::nullopt;
        if (point >= 0x20 && point <= 0x7E) {
            codes.push_back(static_cast<std::uint8_t>(point));
        } else if (fromRom) {
            codes.push_back(*fromRom);
        } else {
            problems.push_back({lineNumber, column, Problem(text, at, length, point)});
            codes.push_back(kBlank);
        }
        at += length;
    }
    if (text.find_first_not_of(' ', at) != std::string_view::npos)
        problems.push_back({lineNumber, column,
                            "the display's lines hold " + std::to_string(columns) +
                                " characters; the rest of this line is not shown"});
    codes.resize(columns, kBlank);
    return codes;
}

}  // namespace

std::string DisplaySizeTag(DisplaySize size) {
    return std::to_string(size.columns) + "x" + std::to_string(size.rows);
}

std::optional<DisplaySize> ParseDisplaySize(std::string_view text) {
    for (const DisplaySize& size : kDisplaySizes) {
        const std::string tag = DisplaySizeTag(size);
        const std::string spaced = std::to_string(size.columns) + " x " + std::to_string(size.rows);
        if (text == tag || text == spaced) return size;
    }
    return std::nullopt;
}

std::string DisplaySizeList() {
    std::string list;
    for (const DisplaySize& size : kDisplaySizes)
        list += (list.empty() ? "" : ", ") + DisplaySizeTag(size);
    return list;
}

DisplayText ParseDisplayText(std::string_view text, DisplaySize size, RomCode rom) {
    DisplayText result;
    std::size_t start = 0;
    const auto nextLine = [&] {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        return line;
    };
    for (int row = 0; row < size.rows; ++row) {
        const std::string_view line = start <= text.size() ? nextLine() : std::string_view();
        result.lines.push_back(
            ParseLine(line, row + 1, static_cast<std::size_t>(size.columns), rom, result.problems));
    }
    // Only the first line that would show something: the rest are past it too.
    for (int lineNumber = size.rows + 1; start <= text.size(); ++lineNumber) {
        if (IsBlankLine(nextLine())) continue;
        result.problems.push_back({lineNumber, 1,
                                   "the display has " + std::to_string(size.rows) +
                                       (size.rows == 1 ? " line" : " lines") +
                                       "; the text from this line on is not shown"});
        break;
    }
    return result;
}

}  // namespace core
