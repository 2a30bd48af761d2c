// The .LCD decoder on arbitrary file contents.
#include <cstdint>

#include "DefinitionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
    const bool decoded = DecodeRecord(data, size, pattern, mode);
    if (decoded != (size >= kDefinitionRecordSize)) __builtin_trap();
    if (!decoded) return 0;
    if (pattern[0] & 0x80) __builtin_trap();  // the flag never reaches the pattern
    // Encoding gives back the first record exactly.
    const TDefinitionRecord again = EncodeRecord(pattern, mode);
    for (std::size_t i = 0; i < kDefinitionRecordSize; ++i)
        if (again[i] != data[i]) __builtin_trap();
    return 0;
}
