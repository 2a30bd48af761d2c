#pragma once
// A slot's character on the system clipboard: as text, the editor's source line (what other
// programs and Paste Definition read); beside it the whole pattern, so a paste in this
// program keeps what the line leaves out (the rows the mode hides, bits 5 to 7).
#include "CharPattern.h"

void CopySlotPattern(const TCharPattern& pattern, FontMode mode);
// The clipboard's character for a slot in mode: the whole pattern a copy here put there,
// else its text read as `celvora import` reads it (ImportError when it holds none).
TCharPattern PastedSlotPattern(FontMode mode);
