// The import parser of `celvora import` on arbitrary text, with and without --mode. An
// input that starts with the two bytes FF FE stands for the rest repeated until it is
// longer than the longest text the parser reads: that must be refused, whatever it holds.
#include <cstdint>
#include <optional>
#include <string>

#include "ImportParser.h"

namespace {

constexpr char kRepeat[] = "\xFF\xFE";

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
            for (const std::uint8_t row : r.pattern)
                if (row > 0x1F) __builtin_trap();  // only row values 0 to $1F are accepted
            if (mode && r.mode != *mode) __builtin_trap();
        } catch (const core::ImportError&) {
        }
    }
    return 0;
}
