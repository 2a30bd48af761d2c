// VerQueryValue over arbitrary version blocks, with the keys the program looks up.
#include <QString>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VersionApi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized heap copy, so reading past the block is caught.
    std::vector<std::uint8_t> block(data, data + size);
    static const char* const keys[] = {"\\",
                                       "\\VarFileInfo\\Translation",
                                       "\\StringFileInfo\\040904E4\\CompanyName",
                                       "\\StringFileInfo\\040904E4\\ProductVersion",
                                       "\\StringFileInfo\\040904E4\\Pre-Release",
                                       "\\StringFileInfo\\040904E4\\LegalCopyright"};
    for (const char* key : keys) {
        const void* value = nullptr;
        quint32 len = 0;
        if (platform::VerQueryValue(block.data(), static_cast<quint32>(block.size()),
                                    QString::fromLatin1(key), &value, &len) &&
            value) {
            const auto* p = static_cast<const std::uint8_t*>(value);
            const auto* end = block.data() + block.size();
            if (p < block.data() || p > end) __builtin_trap();
            std::uint8_t sum = 0;
            for (const std::uint8_t* q = p; q < end && q < p + 2 * std::size_t(len); ++q) sum ^= *q;
            asm volatile("" : : "r"(sum));
        }
    }
    return 0;
}
