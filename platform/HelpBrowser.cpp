#include "HelpBrowser.h"

#include <QImage>
#include <QTextDocument>
#include <QTextFrame>

#include "ChmFile.h"
#include "Contrast.h"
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

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    QTextBrowser::doSetSource(name, type);
    matchPageColours();
}

// A page that gives itself a background (the help pages are white) shows on it throughout,
// below its end too, with its own text colour for what names none: under a dark palette
// the viewport would be dark and unstyled text light. A page without one follows the
// palette. (Links take their colour from the page's style sheet, or else the palette.)
void HelpBrowser::matchPageColours() {
    const QBrush page = document()->rootFrame()->frameFormat().background();
    QPalette colours;  // no role of its own but these: the rest follows the desktop
    if (page.style() != Qt::NoBrush) {
        colours.setBrush(QPalette::Base, page);
        const QColor text = IsLightSurface(page.color()) ? Qt::black : Qt::white;
        colours.setColor(QPalette::Text, text);
    }
    setPalette(colours);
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
