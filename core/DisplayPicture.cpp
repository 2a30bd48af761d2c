#include "DisplayPicture.h"

#include <algorithm>

#include "LcdColours.h"
#include "PreviewPicture.h"
#include "uBitWise.h"

namespace core {

namespace {

struct Geometry {
    int dot, gap, cellWidth, cellHeight, spacing, margin;
};

Geometry GeometryAt(int scale, FontMode mode) {
    const int dot = std::clamp(scale, 1, kDisplayScaleMax), gap = DotGap(dot);
    const int rows = LastRow(mode) + 1;
    return {dot, gap,    kDotColumns * dot + (kDotColumns - 1) * gap, rows * dot + (rows - 1) * gap,
            dot, 2 * dot};
}

// Fills area of the picture whose pixels start at bits; area lies inside the picture.
void Fill(uchar* bits, qsizetype bytesPerLine, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
        std::fill(line + area.left(), line + area.right() + 1, colour);
    }
}

}  // namespace

BacklightColours ColoursOf(Backlight backlight) {
    switch (backlight) {
        case Backlight::Blue:
            return {qRgb(0x1E, 0x40, 0xD8), qRgb(0x2C, 0x50, 0xE6), qRgb(0xFF, 0xFF, 0xFF)};
        case Backlight::Amber:
            return {qRgb(0xFF, 0xB0, 0x20), qRgb(0xEE, 0xA2, 0x1A), qRgb(0x3A, 0x20, 0x00)};
        case Backlight::Green:
            break;
    }
    // The glass and lit dots of the editor's preview.
    return {LcdRgb(clLcdPixelOff), qRgb(0x7E, 0xAE, 0x50), LcdRgb(clLcdPixelOn)};
}

const char* BacklightTag(Backlight backlight) {
    switch (backlight) {
        case Backlight::Blue:
            return "blue";
        case Backlight::Amber:
            return "amber";
        case Backlight::Green:
            break;
    }
    return "green";
}

std::optional<Backlight> ParseBacklight(std::string_view text) {
    for (Backlight b : {Backlight::Green, Backlight::Blue, Backlight::Amber})
        if (text == BacklightTag(b)) return b;
    return std::nullopt;
}

QSize DisplayPictureSize(DisplaySize size, FontMode mode, int scale) {
    const Geometry g = GeometryAt(scale, mode);
    return {2 * g.margin + size.columns * g.cellWidth + (size.columns - 1) * g.spacing,
            2 * g.margin + size.rows * g.cellHeight + (size.rows - 1) * g.spacing};
}

int DisplayScaleToFit(DisplaySize size, FontMode mode, QSize area) {
    int scale = 1;
    while (scale < kDisplayScaleMax &&
           DisplayPictureSize(size, mode, scale + 1).width() <= area.width() &&
           DisplayPictureSize(size, mode, scale + 1).height() <= area.height())
        ++scale;
    return scale;
}

QRect DisplayDotRect(int column, int line, int row, int bit, int scale, FontMode mode) {
    const Geometry g = GeometryAt(scale, mode);
    const int left =
        g.margin + column * (g.cellWidth + g.spacing) + (kDotColumns - 1 - bit) * (g.dot + g.gap);
    const int top = g.margin + line * (g.cellHeight + g.spacing) + row * (g.dot + g.gap);
    return {left, top, g.dot, g.dot};
}

bool FontIgnored(FontMode mode, int lines) {
    return mode == FontMode::Font5x10 && lines >= 2;
}

TCharacterSet SetAsShown(const TCharacterSet& set, int lines) {
    if (!FontIgnored(set.mode, lines)) return set;
    constexpr int kShownRows = 8;
    TCharacterSet shown;
    shown.mode = FontMode::Font5x7;
    for (int slot = 0; slot < kSetSlots; ++slot) {
        const TCharPattern& tall = set.patterns[slot / 2];
        const int first = slot % 2 * kShownRows;
        for (int row = 0; row < kShownRows && first + row <= LastRow(FontMode::Font5x10); ++row)
            shown.patterns[slot][row] = tall[first + row];
    }
    return shown;
}

TCharPattern CodeGlyph(const TCharacterSet& set, RomCode rom, int code) {
    if (const auto slot = CgramSlotOfCode(set.mode, code)) return set.patterns[*slot];
    return RomGlyph(rom, code);
}

QRect PaintDisplayCell(QImage& picture, int column, int line, const TCharPattern& glyph,
                       FontMode mode, Backlight backlight, int scale) {
    const BacklightColours colours = ColoursOf(backlight);
    const Geometry g = GeometryAt(scale, mode);
    const QRect first = DisplayDotRect(column, line, 0, kDotColumns - 1, scale, mode);
    const QRect cell = QRect(first.topLeft(), QSize(g.cellWidth, g.cellHeight)) & picture.rect();
    if (cell.isEmpty()) return {};
    uchar* const bits = picture.bits();  // detaches once, not once a dot
    const qsizetype bytesPerLine = picture.bytesPerLine();
    for (int row = 0; row <= LastRow(mode); ++row) {
        for (int bit = kDotColumns - 1; bit >= 0; --bit) {
            const QRect dot =
                first.translated((kDotColumns - 1 - bit) * (g.dot + g.gap), row * (g.dot + g.gap)) &
                cell;
            if (!dot.isEmpty())
                Fill(bits, bytesPerLine, dot,
                     uBitWise::TestBit(glyph[row], bit) ? colours.lit : colours.unlit);
        }
    }
    return cell;
}

QImage RenderDisplay(const std::vector<DisplayLine>& lines, const TCharacterSet& given, RomCode rom,
                     Backlight backlight, int scale) {
    const TCharacterSet& set = SetAsShown(given, static_cast<int>(lines.size()));
    int columns = 1;
    for (const DisplayLine& line : lines)
        columns = std::max(columns, static_cast<int>(line.size()));
    const DisplaySize size{columns, std::max(1, static_cast<int>(lines.size()))};
    QImage picture(DisplayPictureSize(size, set.mode, scale), QImage::Format_RGB32);
    picture.fill(ColoursOf(backlight).glass);
    for (std::size_t y = 0; y < lines.size(); ++y)
        for (std::size_t x = 0; x < lines[y].size(); ++x)
            PaintDisplayCell(picture, static_cast<int>(x), static_cast<int>(y),
                             CodeGlyph(set, rom, lines[y][x]), set.mode, backlight, scale);
    return picture;
}

QImage RenderCharacter(const TCharPattern& glyph, FontMode mode, Backlight backlight, int scale) {
    QImage picture(DisplayPictureSize({1, 1}, mode, scale), QImage::Format_RGB32);
    picture.fill(ColoursOf(backlight).glass);
    PaintDisplayCell(picture, 0, 0, glyph, mode, backlight, scale);
    return picture;
}

QImage RenderSlotThumbnail(const TCharacterSet& set, int slot, Backlight backlight, int scale) {
    return RenderCharacter(set.patterns[std::clamp(slot, 0, kSetSlots - 1)], set.mode, backlight,
                           scale);
}

}  // namespace core
