#pragma once
// The page area of the help viewer: shows pages, style sheets and pictures from inside
// one help file, and nothing from anywhere else.
#include <QTextBrowser>
#include <memory>

namespace platform {

class ChmFile;

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(std::shared_ptr<const ChmFile> file, QByteArray codePage, QWidget* parent);

    // The object of the page on show (or being loaded), such as "/index.html".
    QString PageObject() const { return pageObject_; }

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void matchPageColours();

    std::shared_ptr<const ChmFile> file_;
    QByteArray codePage_;
    QString pageObject_ = QStringLiteral("/");
};

}  // namespace platform
