#pragma once
// Whole-character operations, in place. `last` is the last edited row (7 or 10).
#include <cstdint>

#include "CharPattern.h"

void ClearPattern(TCharPattern& pattern);
void FillPattern(TCharPattern& pattern);
void InvertPattern(TCharPattern& pattern);
void MergePattern(TCharPattern& pattern, const TCharPattern& source);
void MirrorPattern(TCharPattern& pattern, std::uint8_t last);
void FlipPattern(TCharPattern& pattern, std::uint8_t last);
void ScrollLeft(TCharPattern& pattern, std::uint8_t last);
void ScrollRight(TCharPattern& pattern, std::uint8_t last);
void ScrollUp(TCharPattern& pattern, std::uint8_t last);
void ScrollDown(TCharPattern& pattern, std::uint8_t last);
