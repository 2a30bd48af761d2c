// The help file the build made, in our viewer: contents, pages, links and pictures; and
// the same file read by chmlib's own tools.
#include <QAction>
#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include "ChmFile.h"
#include "Contact.h"
#include "HelpFixture.h"
#include "HelpLinks.h"

using namespace helptest;
using platform::ChmFile;
using platform::HelpLink;

namespace {

QStringList Pages(const ChmFile& file) {
    QStringList pages;
    for (const QString& object : file.Objects())
        if (object.endsWith(QLatin1String(".html"))) pages << object;
    return pages;
}

QStringList LinksIn(const QByteArray& page) {
    static const QRegularExpression kLink(QStringLiteral("\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    for (const auto& match : kLink.globalMatch(QString::fromUtf8(page))) links << match.captured(1);
    return links;
}

QStringList ImagesOn(QTextDocument* document) {
    QStringList names;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
    return names;
}

}  // namespace

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class HelpFileTest : public QObject {
    Q_OBJECT
private:
    platform::HelpViewer* openBuiltFile() {
        if (!platform::ShowHelpFile(BuiltHelpFile())) return nullptr;
        const auto viewers = OpenViewers();
        return viewers.size() == 1 ? viewers.front() : nullptr;
    }

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(BuiltHelpFile()), qPrintable(BuiltHelpFile())); }
    void cleanup() { CloseAll(); }

    void builtFileOpensAtItsContentsAndStartPage() {
        platform::HelpViewer* viewer = openBuiltFile();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Celvora Help"));
        auto* tree = viewer->findChild<QTreeWidget*>(QStringLiteral("tvHelpContents"));
        QVERIFY(tree);
        QStringList top;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) top << tree->topLevelItem(i)->text(0);
        QCOMPARE(top, (QStringList{"Welcome to Celvora", "Designing a character",
                                   "Changing a character", "Using the character", "Files",
                                   "Tip of the Day", "Keyboard shortcuts",
                                   "Using Celvora with a screen reader", "Help and support"}));
        QCOMPARE(tree->topLevelItem(1)->childCount(), 3);
        QCOMPARE(tree->topLevelItem(1)->child(1)->text(0),
                 QStringLiteral("Font modes and the cursor line"));

        auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("helpPage"));
        QVERIFY(page);
        QCOMPARE(page->source(), QUrl(QStringLiteral("chm:/index.html")));
        QCOMPARE(page->documentTitle(), QStringLiteral("Welcome to Celvora"));
        QVERIFY(page->toPlainText().contains(QLatin1String("HD44780")));
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Welcome to Celvora"));
    }

    void fileNamesItsContentsAndStartPageInItsSystemData() {
        const auto file = ChmFile::Open(BuiltHelpFile());
        QVERIFY(file);
        QCOMPARE(file->ContentsFile(), QStringLiteral("/QORDA.hhc"));
        QCOMPARE(file->DefaultTopic(), QStringLiteral("/index.html"));
        QCOMPARE(file->RawTitle(), QByteArray("Celvora Help"));
        QCOMPARE(file->Lcid(), 0x0409u);
        QVERIFY(Pages(*file).size() >= 14);
    }

    void everyContentsEntryLeadsToAPage() {
        platform::HelpViewer* viewer = openBuiltFile();
        QVERIFY(viewer);
        auto* tree = viewer->findChild<QTreeWidget*>(QStringLiteral("tvHelpContents"));
        auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("helpPage"));
        int entries = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it, ++entries) {
            const QUrl url = (*it)->data(0, Qt::UserRole).toUrl();
            QVERIFY2(url.isValid(), qPrintable((*it)->text(0)));
            emit tree->itemClicked(*it, 0);
            QCOMPARE(page->source().path(), url.path());
            QVERIFY2(!page->documentTitle().isEmpty(), qPrintable(url.path()));
        }
        QCOMPARE(entries, 21);
    }

    void everyLinkInEveryPageLeadsSomewhere() {
        const auto file = ChmFile::Open(BuiltHelpFile());
        QVERIFY(file);
        int internal = 0;
        for (const QString& object : Pages(*file)) {
            const std::optional<QByteArray> bytes = file->Read(object);
            QVERIFY(bytes);
            for (const QString& href : LinksIn(*bytes)) {
                const HelpLink link = platform::ResolveHelpLink(href, object);
                const QString where = object + QLatin1String(": ") + href;
                QVERIFY2(link.kind != HelpLink::Kind::None, qPrintable(where));
                if (link.kind == HelpLink::Kind::External) {
                    QVERIFY2(link.url.scheme() == QLatin1String("https") ||
                                 link.url.scheme() == QLatin1String("mailto"),
                             qPrintable(where));
                    continue;
                }
                ++internal;
                QVERIFY2(file->Contains(link.object), qPrintable(where));
                if (!link.fragment.isEmpty())
                    QVERIFY2(
                        file->Read(link.object)
                            ->contains(QStringLiteral("id=\"%1\"").arg(link.fragment).toUtf8()),
                        qPrintable(where));
            }
        }
        QVERIFY(internal > 40);
    }

    void pagesAreWellFormedAndDeclareTheirEncoding() {
        const auto file = ChmFile::Open(BuiltHelpFile());
        QVERIFY(file);
        for (const QString& object : Pages(*file)) {
            const QByteArray bytes = *file->Read(object);
            QXmlStreamReader xml(bytes);
            QString title;
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement &&
                    xml.name() == QLatin1String("title"))
                    title = xml.readElementText();
            }
            QVERIFY2(!xml.hasError(), qPrintable(object + QLatin1String(": ") + xml.errorString()));
            QVERIFY2(!title.isEmpty(), qPrintable(object));
            QVERIFY2(bytes.contains("charset=utf-8"), qPrintable(object));
            QVERIFY2(bytes.contains("href=\"style.css\""), qPrintable(object));
            for (const char c : bytes) QVERIFY2(uchar(c) < 0x80, qPrintable(object));
        }
    }

    void picturesAndStyleSheetLoadFromTheFile() {
        platform::HelpViewer* viewer = openBuiltFile();
        QVERIFY(viewer);
        auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("helpPage"));
        const auto file = ChmFile::Open(BuiltHelpFile());
        int pictures = 0;
        for (const QString& object : Pages(*file)) {
            QVERIFY(viewer->ShowPage(object));
            for (const QString& name : ImagesOn(page->document())) {
                const QImage image = page->document()
                                         ->resource(QTextDocument::ImageResource, QUrl(name))
                                         .value<QImage>();
                QVERIFY2(!image.isNull(), qPrintable(object + QLatin1String(": ") + name));
                ++pictures;
            }
            const QString css =
                page->loadResource(QTextDocument::StyleSheetResource, QUrl("style.css")).toString();
            QVERIFY2(css.contains(QLatin1String("font-family")), qPrintable(object));
        }
        QCOMPARE(pictures, 3);
    }

    void linksInsideTheFileStayInTheViewer() {
        platform::HelpViewer* viewer = openBuiltFile();
        QVERIFY(viewer);
        auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("helpPage"));
        auto* tree = viewer->findChild<QTreeWidget*>(QStringLiteral("tvHelpContents"));
        auto* back = viewer->findChild<QAction*>(QStringLiteral("actHelpBack"));
        QVERIFY(!back->isEnabled());

        emit page->anchorClicked(page->source().resolved(QUrl(QStringLiteral("cgram.html"))));
        QCOMPARE(page->source().path(), QStringLiteral("/cgram.html"));
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Using the character in a program"));
        QVERIFY(back->isEnabled());
        back->trigger();
        QCOMPARE(page->source().path(), QStringLiteral("/index.html"));

        // A page under a heading that links to it too marks its own entry.
        emit page->anchorClicked(QUrl(QStringLiteral("chm:/drawing.html")));
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Drawing a character"));

        emit page->anchorClicked(QUrl(QStringLiteral("ms-its:QORDA.chm::/tips.html")));
        QCOMPARE(page->source().path(), QStringLiteral("/tips.html"));
        emit page->anchorClicked(QUrl(QStringLiteral("mk:@MSITStore:QORDA.chm::/support.html")));
        QCOMPARE(page->source().path(), QStringLiteral("/support.html"));

        // Links to nowhere, or to local files, change nothing.
        emit page->anchorClicked(QUrl(QStringLiteral("chm:/missing.html")));
        emit page->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        emit page->anchorClicked(QUrl(QStringLiteral("chm:/images/preview.png")));
        QCOMPARE(page->source().path(), QStringLiteral("/support.html"));
    }

    void webAndMailLinksGoToTheDesktop() {
        const QString web = QStringLiteral("https://") + platform::WebSiteAddress();
        const QString mail = QStringLiteral("mailto:") + platform::SupportEmailAddress() +
                             QStringLiteral("?subject=Celvora");
        const auto file = ChmFile::Open(BuiltHelpFile());
        const QStringList links = LinksIn(*file->Read(QStringLiteral("/support.html")));
        QVERIFY(links.contains(web));
        QVERIFY(links.contains(mail));

        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        platform::HelpViewer* viewer = openBuiltFile();
        QVERIFY(viewer);
        QVERIFY(viewer->ShowPage(QStringLiteral("/support.html")));
        auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("helpPage"));
        emit page->anchorClicked(QUrl(web));
        emit page->anchorClicked(QUrl(mail));
        emit page->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl(web), QUrl(mail)}));
        QCOMPARE(page->source().path(), QStringLiteral("/support.html"));
    }

    void aSecondRequestRaisesTheSameWindowAndClosingEndsIt() {
        platform::HelpViewer* first = openBuiltFile();
        QVERIFY(first);
        QVERIFY(first->ShowPage(QStringLiteral("/tips.html")));
        QVERIFY(platform::ShowHelpFile(BuiltHelpFile()));
        QCOMPARE(OpenViewers(), QList<platform::HelpViewer*>{first});
        QPointer<platform::HelpViewer> watch(first);
        CloseAll();
        QVERIFY(watch.isNull());
        QVERIFY(OpenViewers().isEmpty());
    }

    void chmlibToolsReadTheFile() {
        QProcess list;
        list.start(QStringLiteral("enum_chmLib"), {BuiltHelpFile()});
        QVERIFY(list.waitForFinished(20000));
        QCOMPARE(list.exitStatus(), QProcess::NormalExit);
        QCOMPARE(list.exitCode(), 0);
        const QString listing = QString::fromUtf8(list.readAllStandardOutput());
        for (const char* name : {"/#SYSTEM", "/QORDA.hhc", "/index.html", "/style.css",
                                 "/images/preview.png", "/images/grid-a.png"})
            QVERIFY2(listing.contains(QLatin1Char('\t') + QLatin1String(name) + QLatin1Char('\n')),
                     name);

        QTemporaryDir out;
        QProcess extract;
        extract.start(QStringLiteral("extract_chmLib"), {BuiltHelpFile(), out.path()});
        QVERIFY(extract.waitForFinished(20000));
        QCOMPARE(extract.exitStatus(), QProcess::NormalExit);
        QCOMPARE(extract.exitCode(), 0);
        const auto file = ChmFile::Open(BuiltHelpFile());
        QStringList objects = Pages(*file);
        objects << QStringLiteral("/QORDA.hhc") << QStringLiteral("/images/preview.png");
        for (const QString& object : objects) {
            QFile extracted(out.path() + object);
            QVERIFY2(extracted.open(QIODevice::ReadOnly), qPrintable(object));
            QCOMPARE(extracted.readAll(), *file->Read(object));
        }
    }
};

QTEST_MAIN(HelpFileTest)
#include "test_help_file.moc"
