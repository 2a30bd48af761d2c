#pragma once
// Single-bit routines on one byte. Bit 0 is the least significant bit.
#include <cstdint>

namespace uBitWise {

void SetBit(std::uint8_t& value, int bit);
void ClearBit(std::uint8_t& value, int bit);
// Bit targetBit of target takes bit sourceBit of source; source is a copy, so it may
// be the target's own value as it stood before the call.
void CopyBit(std::uint8_t source, int sourceBit, std::uint8_t& target, int targetBit);
// Sets the bit when bit 0 of state is 1, clears it otherwise.
void WriteBit(std::uint8_t& value, int bit, std::uint8_t state);
bool TestBit(std::uint8_t value, int bit);
// The bit shifted down to bit 0 (0 or 1), never its weight.
std::uint8_t GetBit(std::uint8_t value, int bit);

}  // namespace uBitWise
