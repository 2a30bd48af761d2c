#include "CodeText.h"

#include <cstdio>

namespace core {

namespace {

int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<int> ParseCodeNumber(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2), base = 16;
    } else if (text.starts_with('$')) {
        text.remove_prefix(1), base = 16;
    }
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

std::string CodeNumbersText(int code) {
    char text[24];
    std::snprintf(text, sizeof text, "%d ($%02X)", code, static_cast<unsigned>(code));
    return text;
}

std::string DisplayCodeText(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned>(code) & 0xFFu);
    return text;
}

}  // namespace core
