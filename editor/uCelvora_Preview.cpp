// The LCD preview: lead character, edited character and follow character on the glass,
// the outer two from the ROM in use.
#include <QLabel>

#include "CharacterRom.h"
#include "DisplayDescription.h"
#include "Image.h"
#include "PreviewPicture.h"
#include "RomChoice.h"
#include "uCelvora.h"

// The three slots and the gaps between them; it covers the picture's placeholders.
void TfrmPixmora::paintBlankPreviewBackground() {
    imgPreviewScreen->Paint(core::PaintPreviewBackground);
}

void TfrmPixmora::DrawPreviewPixel(int slot, int row, int bit, bool lit) {
    imgPreviewScreen->Paint(
        [&](QImage& picture) { return core::PaintPreviewDot(picture, slot, row, bit, lit); });
    describePreview();
}

void TfrmPixmora::DrawPreviewChar(int slot, TCharPattern glyph) {
    const FontMode mode = doc_->Mode();
    imgPreviewScreen->Paint(
        [&](QImage& picture) { return core::PaintPreviewChar(picture, slot, glyph, mode); });
    describePreview();
}

// What the preview shows, in words, after each change of it.
void TfrmPixmora::describePreview() {
    const QString description = QString::fromStdString(core::DescribePreview(
        rom_->Rom(), preview_.lead, preview_.follow, doc_->Pattern(), doc_->Mode()));
    if (imgPreviewScreen->accessibleDescription() != description)
        imgPreviewScreen->setAccessibleDescription(description);
}

QString TfrmPixmora::glyphName(int code) const {
    return QString::fromStdString(core::CodeMeaning(rom_->Rom(), FontMode::Font5x7, code));
}

// The up-downs set the codes; the labels and the preview are drawn from them.
void TfrmPixmora::updnLeadClick(platform::UDBtnType) {
    preview_.lead = updnLead->Position();
    lblLeadChar->setText(QStringLiteral("Lead #: %1").arg(preview_.lead));
    DrawPreviewChar(0, RomGlyph(rom_->Rom(), preview_.lead));
}

void TfrmPixmora::updnFollowClick(platform::UDBtnType) {
    preview_.follow = updnFollow->Position();
    lblFollowChar->setText(QStringLiteral("Follow #: %1").arg(preview_.follow));
    DrawPreviewChar(2, RomGlyph(rom_->Rom(), preview_.follow));
}

// Codes the ROM in use does not define move to the nearer end, as the up-downs keep them.
void TfrmPixmora::SetPreview(const PreviewCodes& codes) {
    updnLead->SetPosition(codes.lead);
    updnFollow->SetPosition(codes.follow);
    updnLeadClick();
    updnFollowClick();
}

// The up-downs cover every code of the new ROM, with the same wrap; a code it does not
// define moves to the nearer end (A02's 16 to 31 become 32 under A00). The outer slots
// and their labels follow; the edited character is not touched.
void TfrmPixmora::applyRom() {
    const RomRange codes = RomDefinedRange(rom_->Rom());
    for (platform::TUpDown* updn : {updnLead, updnFollow}) {
        // SetMin and SetMax clamp the position, in whichever order the range moves.
        updn->SetMin(codes.first);
        updn->SetMax(codes.last);
        updn->RefreshValueText();  // the same code has another glyph
    }
    updnLeadClick();
    updnFollowClick();
}
