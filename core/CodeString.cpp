#include "CodeString.h"

#include <cctype>

#include "CharacterSet.h"

namespace core {

std::uint8_t StringSafeCode(std::uint8_t code, FontMode mode) {
    if (code != 0) return code;
    for (int alias : CodesShowingSlot(mode, 0))
        if (alias != 0) return static_cast<std::uint8_t>(alias);
    return code;
}

std::string CodeStringLiteral(const std::vector<std::uint8_t>& codes, FontMode mode) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    bool afterEscape = false;
    for (const std::uint8_t raw : codes) {
        const std::uint8_t code = StringSafeCode(raw, mode);
        const bool plain =
            code >= 0x20 && code <= 0x7E && code != '"' && code != '\\' && code != '?';
        if (plain) {
            if (afterEscape && std::isxdigit(code)) out += "\" \"";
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
