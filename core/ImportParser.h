#pragma once
// Reads one character definition written in any of the usual notations:
//   Char0 DATA $0E,$11,...      (the editor's source line; any label, or none)
//   0x0E, 0x11, ...             B01110 B10001 ...     0b01110, ...     14, 17, ...
//   {0x0E, ...}  static const uint8_t a[8] = {...};   bytearray([...])   .byte 0x0E, ...
//   the JSON that `celvora export --format json` writes (one character)
// Values are separated by commas and/or white space. 8 values mean 5 x 7 mode, 11 mean
// 5 x 10 mode, unless the JSON or the caller names the mode.
#include <cstddef>
#include <optional>
#include <string>

#include "CharPattern.h"
#include "UsageError.h"

namespace core {

struct ImportResult {
    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
};

// Thrown for bad input; the message starts with where: "column 17: '0xZZ' is not a row
// value" (with "line 2, " in front for text of several lines).
class ImportError : public UsageError {
public:
    using UsageError::UsageError;
};

// The longest text read: a character's definition, comments and all, is far shorter.
constexpr std::size_t kMaxDefinitionText = 4 * 1024 * 1024;

// Longer text than kMaxDefinitionText is refused unread; the reading stops at the first
// value past the eleventh.
ImportResult ParseDefinition(const std::string& text, std::optional<FontMode> mode);

}  // namespace core
