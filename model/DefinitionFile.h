#pragma once
// The .LCD definition file: one 11-byte record, the 5 x 10 flag in bit 7 of byte 0.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "CharPattern.h"

// An I/O failure with the platform's code and text ("File not found", code 2, ...).
class EInOutError : public std::runtime_error {
public:
    EInOutError(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
    int ErrorCode() const { return code_; }

private:
    int code_;
};

// Both throw EInOutError on failure. Paths are UTF-8 and used unchanged.
void WriteDefinitionFile(const std::string& path, const TCharPattern& pattern, FontMode mode);
void ReadDefinitionFile(const std::string& path, TCharPattern& pattern, FontMode& mode);

// Writes size bytes as the whole new content of path, the way the definition file is
// saved: through a temporary file beside it that replaces it only once all is on disk
// (a link is followed, a device or pipe is written in place). Throws EInOutError.
void WriteFileSafely(const std::string& path, const void* data, std::size_t size);

// Raises the EInOutError for an operating-system error met on path, with the same codes
// and texts as the two routines above (ENOENT -> "File not found", ...).
[[noreturn]] void RaiseInOutError(int err, const std::string& path);
