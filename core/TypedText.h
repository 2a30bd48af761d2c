#pragma once
// Pieces of reading text as people type it for a display: UTF-8 one character at a time,
// the "\xHH" escape, and how a message names a character.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// One character of UTF-8 text: its code point and length in bytes. A byte that starts no
// valid sequence (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF
// or cut short by the end) has point -1 and length 1.
struct Utf8Char {
    long point;
    std::size_t length;
};
Utf8Char DecodeUtf8At(std::string_view text, std::size_t at);

// 0 to 15 for a hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(char c);
// The code of two hexadecimal digits at text[at] and text[at + 1]; nothing when either is
// missing or no digit.
std::optional<std::uint8_t> HexByteAt(std::string_view text, std::size_t at);

// The character of text at [at, at + length) as messages name it: "'é' (U+00E9)"; a control
// character by its number alone ("U+0009"); a byte that is not UTF-8 (point -1) as
// "byte $FF".
std::string CharacterName(std::string_view text, std::size_t at, std::size_t length, long point);

// point as UTF-8 (nothing is written for a point outside Unicode or a surrogate).
std::string Utf8Of(char32_t point);

}  // namespace core
