// The .LCD reader on arbitrary file contents.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "DefinitionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a file name: a file in memory, named by its /proc/self/fd link,
    // so that no run leaves a file behind.
    static const int fd = memfd_create("celvora-fuzz-lcd", MFD_CLOEXEC);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size)) std::abort();
    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
    try {
        ReadDefinitionFile(path, pattern, mode);
        if (pattern[0] & 0x80) __builtin_trap();  // the flag never reaches the pattern
    } catch (const EInOutError&) {
    }
    return 0;
}
