#pragma once
// A whole display as text, the terminal's counterpart of RenderDisplay: each display line
// as the rows of its characters ('#' lit, '.' unlit, one blank between characters; 8 rows
// in 5 x 7 mode, the cursor line included, 11 in 5 x 10 mode), a blank line between
// display lines. Codes are drawn by CodeGlyph.
#include <string>
#include <vector>

#include "DisplayPicture.h"

namespace core {

std::string DisplayArt(const std::vector<DisplayLine>& lines, const TCharacterSet& set,
                       RomCode rom);

}  // namespace core
