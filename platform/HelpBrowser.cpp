#include "HelpBrowser.h"

#include <QImage>
#include <QTextDocument>

#include "ChmFile.h"
#include "HelpCodePage.h"
#include "HelpLinks.h"

namespace platform {

HelpBrowser::HelpBrowser(std::shared_ptr<const ChmFile> file, QByteArray codePage, QWidget* parent)
    : QTextBrowser(parent), file_(std::move(file)), codePage_(std::move(codePage)) {
    // Links are followed by the viewer, which keeps help links inside and hands web and
    // mail links to the desktop.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

// Whatever is not served from the help file comes back empty rather than invalid, so
// that QTextDocument does not go and look for a local file of that name instead.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QVariant nothing = QVariant::fromValue(QByteArray());
    const HelpLink link = ResolveHelpLink(name.toString(QUrl::FullyEncoded), pageObject_);
    if (link.kind != HelpLink::Kind::Internal) return nothing;
    const std::optional<QByteArray> bytes = file_->Read(link.object);
    if (!bytes) return nothing;
    switch (type) {
        case QTextDocument::HtmlResource:
            pageObject_ = link.object;
            return DecodeHelpText(*bytes, codePage_);
        case QTextDocument::StyleSheetResource:
            return DecodeHelpText(*bytes, codePage_);
        case QTextDocument::ImageResource: {
            const QImage image = QImage::fromData(*bytes);
            return image.isNull() ? nothing : QVariant(image);
        }
        default:
            return nothing;
    }
}

}  // namespace platform
