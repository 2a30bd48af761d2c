#include "uBitWise.h"

namespace uBitWise {

void SetBit(std::uint8_t& value, int bit) {
    value = static_cast<std::uint8_t>(value | (1u << bit));
}

void ClearBit(std::uint8_t& value, int bit) {
    value = static_cast<std::uint8_t>(value & ~(1u << bit));
}

void CopyBit(std::uint8_t source, int sourceBit, std::uint8_t& target, int targetBit) {
    WriteBit(target, targetBit, GetBit(source, sourceBit));
}

void WriteBit(std::uint8_t& value, int bit, std::uint8_t state) {
    if (state & 1u)
        SetBit(value, bit);
    else
        ClearBit(value, bit);
}

bool TestBit(std::uint8_t value, int bit) {
    return (value >> bit) & 1u;
}

std::uint8_t GetBit(std::uint8_t value, int bit) {
    return static_cast<std::uint8_t>((value >> bit) & 1u);
}

}  // namespace uBitWise
