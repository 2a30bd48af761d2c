// The LCD preview: lead character, edited character and follow character on the glass.
#include <QLabel>
#include <QRadioButton>

#include "Image.h"
#include "LcdColours.h"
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
    imgPreviewScreen->FillRect(10, 9, 44, 31, lcdColour(clLcdPixelOff));
}

void TfrmPixmora::DrawPreviewPixel(int slot, int row, int bit, bool lit) {
    const int left = 12 * slot + 18 - 2 * bit;
    const int top = 2 * row + 9;
    imgPreviewScreen->FillRect(left, top, left + 2, top + 2,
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
