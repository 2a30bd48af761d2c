#include "uLCDmap.h"

// Placeholder: all blank until the real table is written.
const std::array<TCharPattern, kCharRomLast - kCharRomFirst + 1> CharRomTable{};
