#include "Transforms.h"

// Placeholder bodies; the real operations follow.
void ClearPattern(TCharPattern& pattern) { pattern.fill(0x00); }
void FillPattern(TCharPattern& pattern) { pattern.fill(0x1F); }
void InvertPattern(TCharPattern&) {}
void MergePattern(TCharPattern&, const TCharPattern&) {}
void MirrorPattern(TCharPattern&, std::uint8_t) {}
void FlipPattern(TCharPattern&, std::uint8_t) {}
void ScrollLeft(TCharPattern&, std::uint8_t) {}
void ScrollRight(TCharPattern&, std::uint8_t) {}
void ScrollUp(TCharPattern&, std::uint8_t) {}
void ScrollDown(TCharPattern&, std::uint8_t) {}
