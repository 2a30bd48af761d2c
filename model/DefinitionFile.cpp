#include "DefinitionFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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

void WriteDefinitionFile(const std::string& path, const TCharPattern& pattern, FontMode mode) {
    const TDefinitionRecord record = EncodeRecord(pattern, mode);
    platform::WriteFileSafely(path, record.data(), record.size());
}

void ReadDefinitionFile(const std::string& path, TCharPattern& pattern, FontMode& mode) {
    // Read access is all that is needed, so a read-only file opens. O_NONBLOCK keeps
    // a pipe without a writer from hanging the open; it is cleared again at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) platform::RaiseInOutError(errno, path);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    TDefinitionRecord record{};
    std::size_t got = 0;
    while (got < kDefinitionRecordSize) {
        const ssize_t n = ::read(fd, record.data() + got, kDefinitionRecordSize - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            platform::RaiseInOutError(err, path);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && got == kDefinitionRecordSize) platform::RaiseInOutError(errno, path);
    if (!DecodeRecord(record.data(), got, pattern, mode))
        throw platform::EInOutError(100, "Read beyond end of file");
}
