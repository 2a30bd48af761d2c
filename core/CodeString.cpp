#include "CodeString.h"

#include <cctype>
#include <optional>

#include "CharacterSet.h"

namespace core {

namespace {

// Codes a string cannot carry as themselves: the end of a C string, and the line breaks
// that the libraries' print functions act on.
bool Special(int code) {
    return code == 0 || code == '\n' || code == '\r';
}

}  // namespace

std::uint8_t StringSafeCode(std::uint8_t code, FontMode mode) {
    if (!Special(code)) return code;
    const std::optional<int> slot = CgramSlotOfCode(mode, code);
    if (slot)
        for (int alias : CodesShowingSlot(mode, *slot))
            if (!Special(alias)) return static_cast<std::uint8_t>(alias);
    return code;
}

std::string CodeStringLiteral(const std::vector<std::uint8_t>& codes, FontMode mode,
                              const std::string& prefix) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = prefix + "\"";
    bool afterEscape = false;
    for (const std::uint8_t raw : codes) {
        const std::uint8_t code = StringSafeCode(raw, mode);
        const bool plain =
            code >= 0x20 && code <= 0x7E && code != '"' && code != '\\' && code != '?';
        if (plain) {
            if (afterEscape && std::isxdigit(code)) out += "\" " + prefix + "\"";
            out += static_cast<char>(code);
            afterEscape = false;
        } else {
            out += {'\\', 'x', kHex[code >> 4], kHex[code & 0x0F]};
            afterEscape = true;
        }
    }
    return out + "\"";
}

}  // namespace core
