// A big font entry's reader on arbitrary bytes: it refuses, or gives a font that writes and
// reads back unchanged, whose split shows it exactly and whose characters lay out as big
// text on the display without a cell past its edge.
#include <QJsonDocument>
#include <cstdint>
#include <string>

#include "BigFontJson.h"
#include "BigText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!doc.isObject()) return 0;
    try {
        const TBigFont font = core::DecodeBigFont(doc.object());
        if (!(core::DecodeBigFont(core::EncodeBigFont(font)) == font)) __builtin_trap();
        const core::BigFontCells cells = core::SplitBigFont(font, RomCode::A00);
        if (!(core::BigFontOfCells(font, cells, RomCode::A00) == font)) __builtin_trap();
        std::string text;
        for (const BigGlyph& glyph : font.glyphs) text += glyph.character;
        const core::BigTextLayout layout =
            core::LayoutBigText(font, cells, text + "?", 3, 1, {16, 2});
        for (const core::BigTextCell& c : layout.cells)
            if (c.column < 0 || c.column >= 16 || c.line < 0 || c.line >= 2) __builtin_trap();
    } catch (const core::BigFontError&) {
    }
    return 0;
}
