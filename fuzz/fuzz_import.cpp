// The import parser of `celvora import` on arbitrary text, with and without --mode. An
// input that starts with the two bytes FF FE stands for the rest repeated until it is
// longer than the longest text the parser reads: that must be refused, whatever it holds.
#include <cstdint>
#include <optional>
#include <string>

#include "ImportParser.h"

namespace {

constexpr char kRepeat[] = "\xFF\xFE";

// The JSON that `celvora export --format json` writes, as the parser tells it: an object
// whose first member name follows the brace.
bool IsJson(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string::npos || text[first] != '{') return false;
    const std::size_t next = text.find_first_not_of(" \t\r\n\f", first + 1);
    return next != std::string::npos && text[next] == '"';
}

void ParseOversized(const std::string& unit) {
    std::string text = unit.empty() ? std::string(1, ' ') : unit;
    while (text.size() <= core::kMaxDefinitionText) text += std::string(text);
    try {
        core::ParseDefinition(text, std::nullopt);
        __builtin_trap();  // read although too long
    } catch (const core::ImportError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.rfind(kRepeat, 0) == 0) {
        ParseOversized(text.substr(sizeof kRepeat - 1));
        return 0;
    }
    for (const std::optional<FontMode> mode :
         {std::optional<FontMode>(), std::optional(FontMode::Font5x7),
          std::optional(FontMode::Font5x10)}) {
        try {
            const core::ImportResult r = core::ParseDefinition(text, mode);
            // Row values are 0 to $1F, except in JSON, which keeps bits 5 to 7 of every row
            // as the .LCD file does, but bit 7 of row 0 (where the file keeps the mode).
            if (IsJson(text)) {
                if (r.pattern[0] & 0x80) __builtin_trap();
            } else {
                for (const std::uint8_t row : r.pattern)
                    if (row > 0x1F) __builtin_trap();
            }
            if (mode && r.mode != *mode) __builtin_trap();
        } catch (const core::ImportError&) {
        }
    }
    return 0;
}
