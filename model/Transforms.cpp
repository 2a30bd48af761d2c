#include "Transforms.h"

#include "uBitWise.h"

using namespace uBitWise;

namespace {
// Callers pass 7 or 10; anything larger must still stay inside the 11 rows.
std::uint8_t InRange(std::uint8_t last) {
    return last < kPatternRows ? last : kPatternRows - 1;
}
}  // namespace

void ClearPattern(TCharPattern& pattern) {
    pattern.fill(0x00);
}

void FillPattern(TCharPattern& pattern) {
    pattern.fill(0x1F);
}

void InvertPattern(TCharPattern& pattern) {
    for (auto& row : pattern) row = static_cast<std::uint8_t>(~row & 0x1F);
}

void MergePattern(TCharPattern& pattern, const TCharPattern& source) {
    for (int i = 0; i < kPatternRows; ++i)
        pattern[i] = static_cast<std::uint8_t>(pattern[i] | source[i]);
}

void MirrorPattern(TCharPattern& pattern, std::uint8_t last) {
    last = InRange(last);
    const TCharPattern old = pattern;
    for (int i = 0; i <= last; ++i) {
        for (int b = 4; b >= 0; --b) {
            if (TestBit(old[i], b))
                SetBit(pattern[i], 4 - b);
            else
                ClearBit(pattern[i], 4 - b);
        }
    }
}

void FlipPattern(TCharPattern& pattern, std::uint8_t last) {
    last = InRange(last);
    const TCharPattern old = pattern;
    for (int i = 0; i <= last; ++i) pattern[i] = old[last - i];
}

void ScrollLeft(TCharPattern& pattern, std::uint8_t last) {
    last = InRange(last);
    for (int i = 0; i <= last; ++i) {
        const std::uint8_t leftmost = GetBit(pattern[i], 4);
        // Descending, so every bit is read before it is overwritten.
        for (int b = 4; b >= 1; --b) CopyBit(pattern[i], b - 1, pattern[i], b);
        WriteBit(pattern[i], 0, leftmost);
    }
}

void ScrollRight(TCharPattern& pattern, std::uint8_t last) {
    last = InRange(last);
    for (int i = 0; i <= last; ++i) {
        const std::uint8_t rightmost = GetBit(pattern[i], 0);
        for (int b = 0; b <= 3; ++b) CopyBit(pattern[i], b + 1, pattern[i], b);
        WriteBit(pattern[i], 4, rightmost);
    }
}

void ScrollUp(TCharPattern& pattern, std::uint8_t last) {
    last = InRange(last);
    const std::uint8_t top = pattern[0];
    for (int i = 0; i < last; ++i) pattern[i] = pattern[i + 1];
    pattern[last] = top;
}

void ScrollDown(TCharPattern& pattern, std::uint8_t last) {
    last = InRange(last);
    const std::uint8_t bottom = pattern[last];
    for (int i = last; i >= 1; --i) pattern[i] = pattern[i - 1];
    pattern[0] = bottom;
}
