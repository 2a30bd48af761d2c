// The LCD preview: lead character, edited character and follow character on the glass.
#include <QLabel>

#include "Image.h"
#include "PreviewPicture.h"
#include "uCelvora.h"
#include "uLCDmap.h"

// The three slots and the gaps between them; it covers the picture's placeholders.
void TfrmPixmora::paintBlankPreviewBackground() {
    imgPreviewScreen->Paint(core::PaintPreviewBackground);
}

void TfrmPixmora::DrawPreviewPixel(int slot, int row, int bit, bool lit) {
    imgPreviewScreen->Paint(
        [&](QImage& picture) { return core::PaintPreviewDot(picture, slot, row, bit, lit); });
}

void TfrmPixmora::DrawPreviewChar(int slot, TCharPattern glyph) {
    const FontMode mode = doc_->Mode();
    imgPreviewScreen->Paint(
        [&](QImage& picture) { return core::PaintPreviewChar(picture, slot, glyph, mode); });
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
