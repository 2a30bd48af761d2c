// The character set file's reader on arbitrary bytes: it refuses or gives a set that saves
// and opens again unchanged; and the display text parser on the same bytes, which never
// fails and always gives a whole display.
#include <cstdint>
#include <string_view>

#include "DisplayText.h"
#include "SetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const TCharacterSet set = core::DecodeSetFile(bytes);
        if (!(core::DecodeSetFile(core::EncodeSetFile(set, "fuzz.lcdset")) == set))
            __builtin_trap();
    } catch (const core::SetFileError&) {
    }
    for (const core::DisplaySize displaySize : core::kDisplaySizes) {
        const core::DisplayText text = core::ParseDisplayText(bytes, displaySize);
        if (text.lines.size() != static_cast<std::size_t>(displaySize.rows)) __builtin_trap();
        for (const core::DisplayLine& line : text.lines)
            if (line.size() != static_cast<std::size_t>(displaySize.columns)) __builtin_trap();
    }
    return 0;
}
