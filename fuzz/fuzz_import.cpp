// The import parser of `celvora import` on arbitrary text, with and without --mode.
#include <cstdint>
#include <optional>
#include <string>

#include "ImportParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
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
