#pragma once
// One big font as a JSON object, an entry of a screens file's "big_fonts" list:
//
//   {"name": "clock", "size": "2x2", "glyphs": [
//     {"char": "0", "rows": ["##########", "##########", "##......##", ...]},
//     ...
//   ]}
//
// "name" is an identifier (it names the font in screen text and in generated code);
// "size" is one of kBigCellSizes ("COLUMNSxROWS" of cells); each glyph has "char", the one
// character it stands for (no two glyphs the same), and "rows": 8 x ROWS strings of
// 5 x COLUMNS dots, "#" lit and "." unlit, cell after cell with no gap. Other members are
// ignored.
#include <QJsonObject>
#include <string>

#include "BigFont.h"
#include "UsageError.h"

namespace core {

// An entry that is no big font; the message names the font (when it has a name), the glyph
// and the row, such as 'big font "clock", glyph "7": row 3 has 9 dots; a 2x2 glyph's rows
// have 10'.
class BigFontError : public UsageError {
public:
    using UsageError::UsageError;
};

QJsonObject EncodeBigFont(const TBigFont& font);
// Throws BigFontError for anything but a big font as above.
TBigFont DecodeBigFont(const QJsonObject& entry);

// One row of a glyph as the file writes it: "..####..".
std::string BigDotRowText(const BigDots& dots, BigCellSize size, int y);

}  // namespace core
