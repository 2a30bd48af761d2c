#include "DefinitionFile.h"

namespace {

constexpr std::uint8_t kFont5x10Flag = 0x80;

}  // namespace

TDefinitionRecord EncodeRecord(const TCharPattern& pattern, FontMode mode) {
    TDefinitionRecord record = pattern;
    if (mode == FontMode::Font5x10) record[0] |= kFont5x10Flag;
    return record;
}

bool DecodeRecord(const std::uint8_t* bytes, std::size_t size, TCharPattern& pattern,
                  FontMode& mode) {
    if (size < kDefinitionRecordSize) return false;
    TCharPattern record{};
    for (std::size_t i = 0; i < kDefinitionRecordSize; ++i) record[i] = bytes[i];
    mode = (record[0] & kFont5x10Flag) ? FontMode::Font5x10 : FontMode::Font5x7;
    record[0] &= static_cast<std::uint8_t>(~kFont5x10Flag);
    pattern = record;
    return true;
}

void WriteDefinitionFile(const std::string& path, const TCharPattern& pattern, FontMode mode,
                         int waitMs) {
    const TDefinitionRecord record = EncodeRecord(pattern, mode);
    platform::WriteFileSafely(path, record.data(), record.size(), waitMs);
}

void ReadDefinitionFile(const std::string& path, TCharPattern& pattern, FontMode& mode,
                        int waitMs) {
    // Read access is all that is needed, so a read-only file opens.
    TDefinitionRecord record{};
    const std::size_t got = platform::ReadFileStart(path, record.data(), record.size(), waitMs);
    if (!DecodeRecord(record.data(), got, pattern, mode))
        throw platform::EInOutError(100, "Read beyond end of file");
}
