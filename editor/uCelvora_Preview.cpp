// The LCD preview: lead character, edited character and follow character on the glass.
#include <QLabel>
#include <QRadioButton>

#include "Image.h"
#include "LcdColours.h"
#include "LcdGeometry.h"
#include "uBitWise.h"
#include "uCelvora.h"
#include "uLCDmap.h"

namespace {

QColor lcdColour(std::uint32_t c) {
    return QColor(ColourRed(c), ColourGreen(c), ColourBlue(c));
}

}  // namespace

// The three slots and the gaps between them; it covers the picture's placeholders.
void TfrmPixmora::paintBlankPreviewBackground() {
    const LcdRect& area = kPreviewBackground;
    imgPreviewScreen->FillRect(area.left, area.top, area.right, area.bottom,
                               lcdColour(clLcdPixelOff));
}

void TfrmPixmora::DrawPreviewPixel(int slot, int row, int bit, bool lit) {
    const LcdRect dot = PreviewDot(slot, row, bit);
    imgPreviewScreen->FillRect(dot.left, dot.top, dot.right, dot.bottom,
                               lcdColour(lit ? clLcdPixelOn : clLcdPixelOff));
}

// Rows 8 to 10 show only in 5 x 10 mode.
void TfrmPixmora::DrawPreviewChar(int slot, TCharPattern glyph) {
    const bool tall = rbFont5x10->isChecked();
    for (int row = 0; row < 11; ++row)
        for (int bit = 4; bit >= 0; --bit)
            DrawPreviewPixel(slot, row, bit,
                             (row < 8 || tall) && uBitWise::TestBit(glyph[row], bit));
}

void TfrmPixmora::updnLeadClick(platform::UDBtnType) {
    const int code = updnLead->Position();
    lblLeadChar->setText(QStringLiteral("Lead #: %1").arg(code));
    DrawPreviewChar(0, CharRom[code]);
}

void TfrmPixmora::updnFollowClick(platform::UDBtnType) {
    const int code = updnFollow->Position();
    lblFollowChar->setText(QStringLiteral("Follow #: %1").arg(code));
    DrawPreviewChar(2, CharRom[code]);
}
