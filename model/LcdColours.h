#pragma once
// The dot colours of both LCD pictures, as $00BBGGRR values.
#include <cstdint>

constexpr std::uint32_t clLcdPixelOff = 0x005ABD8C;  // unlit dot, also the glass
constexpr std::uint32_t clLcdPixelOn = 0x00000000;   // lit dot

constexpr int ColourRed(std::uint32_t c) {
    return c & 0xFF;
}
constexpr int ColourGreen(std::uint32_t c) {
    return (c >> 8) & 0xFF;
}
constexpr int ColourBlue(std::uint32_t c) {
    return (c >> 16) & 0xFF;
}
