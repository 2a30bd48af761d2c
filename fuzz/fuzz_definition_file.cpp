// The .LCD reader on arbitrary file contents.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "DefinitionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        char name[] = "/tmp/celvora-fuzz-lcd.XXXXXX";
        const int fd = mkstemp(name);
        close(fd);
        return std::string(name);
    }();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
    try {
        ReadDefinitionFile(path, pattern, mode);
        if (pattern[0] & 0x80) __builtin_trap();  // the flag never reaches the pattern
    } catch (const EInOutError&) {
    }
    return 0;
}
