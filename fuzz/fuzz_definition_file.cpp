// The .LCD reader on arbitrary file contents: the pure decoder and the file reader (through
// a file in memory, with the window's bounded wait) agree; what was read goes through what
// the editor does with it (its texts, every whole-character command) and is saved and
// read back with the font-mode flag only where the record puts it.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "DefinitionFile.h"
#include "SourceText.h"
#include "Transforms.h"

namespace {

// Decoding what encoding gave: the mode is 5 x 10 when it was, or when bit 7 of row 0
// (which only a file made elsewhere brings in) stood; the rest comes back as it was.
void CheckSavedAndReadBack(const TCharPattern& pattern, FontMode mode) {
    const TDefinitionRecord record = EncodeRecord(pattern, mode);
    TCharPattern back{};
    FontMode backMode = FontMode::Font5x7;
    if (!DecodeRecord(record.data(), record.size(), back, backMode)) __builtin_trap();
    const bool flag = mode == FontMode::Font5x10 || (pattern[0] & 0x80);
    if ((backMode == FontMode::Font5x10) != flag) __builtin_trap();
    TCharPattern expected = pattern;
    expected[0] &= 0x7f;
    if (back != expected) __builtin_trap();
}

void Edit(const TCharPattern& read, FontMode mode, std::uint8_t command) {
    TCharPattern p = read;
    const std::uint8_t last = LastRow(mode);
    switch (command % 11) {
        case 0:
            ClearPattern(p);
            break;
        case 1:
            FillPattern(p);
            break;
        case 2:
            InvertPattern(p);
            break;
        case 3:
            MergePattern(p, read);
            break;
        case 4:
            MirrorPattern(p, last);
            break;
        case 5:
            FlipPattern(p, last);
            break;
        case 6:
            ScrollLeft(p, last);
            break;
        case 7:
            ScrollRight(p, last);
            break;
        case 8:
            ScrollUp(p, last);
            break;
        case 9:
            ScrollDown(p, last);
            break;
        default:
            break;
    }
    const std::string line = SourceLineText(p, mode);
    if (line.rfind("Char0 DATA ", 0) != 0 || line.size() != 11 + 4 * (last + 1u) - 1)
        __builtin_trap();
    for (std::uint8_t row : p)
        if (RowValueText(row).size() != 3) __builtin_trap();
    CheckSavedAndReadBack(p, mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
    const bool decoded = DecodeRecord(data, size, pattern, mode);
    if (decoded != (size >= kDefinitionRecordSize)) __builtin_trap();

    // The reader takes a file name: a file in memory, named by its /proc/self/fd link,
    // so that no run leaves a file behind.
    static const int fd = memfd_create("celvora-fuzz-lcd", MFD_CLOEXEC);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size)) std::abort();
    TCharPattern read{};
    FontMode readMode = FontMode::Font5x7;
    try {
        ReadDefinitionFile(path, read, readMode, kWindowReadWaitMs);
        if (!decoded || read != pattern || readMode != mode) __builtin_trap();
    } catch (const platform::EInOutError& e) {
        if (decoded || e.ErrorCode() != 100) __builtin_trap();
    }
    if (!decoded) return 0;
    if (pattern[0] & 0x80) __builtin_trap();  // the flag never reaches the pattern
    // Encoding gives back the first record exactly.
    const TDefinitionRecord again = EncodeRecord(pattern, mode);
    for (std::size_t i = 0; i < kDefinitionRecordSize; ++i)
        if (again[i] != data[i]) __builtin_trap();
    // What the editor does next with it: the 12th byte, if any, picks the command.
    for (FontMode shown : {FontMode::Font5x7, FontMode::Font5x10})
        Edit(pattern, shown, size > kDefinitionRecordSize ? data[kDefinitionRecordSize] : 0);
    return 0;
}
