// Help files made here with the same compiler as ours, to reach what our own file does not
// show: no contents entry in #SYSTEM, no default topic, pages in other code pages, the
// help-file link forms in the contents.
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include "HelpFixture.h"

using namespace helptest;

namespace {

struct Project {
    QByteArray options;  // lines of [OPTIONS]
    QMap<QString, QByteArray> files;
};

QByteArray Page(const QByteArray& title, const QByteArray& body, const QByteArray& head = {}) {
    return "<html><head>" + head + "<title>" + title + "</title></head><body>" + body +
           "</body></html>";
}

QByteArray Toc(const QList<QPair<QByteArray, QByteArray>>& entries) {
    QByteArray toc = "<HTML><BODY><UL>\n";
    for (const auto& [name, local] : entries)
        toc += "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
               "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>\n";
    return toc + "</UL></BODY></HTML>\n";
}

// Compiles the project with chmcmd; the path of the .chm, or empty.
QString Compile(const QTemporaryDir& dir, const Project& project) {
    QByteArray hhp = "[OPTIONS]\nCompiled file=T.chm\n" + project.options + "\n[FILES]\n";
    for (auto it = project.files.begin(); it != project.files.end(); ++it) {
        QDir(dir.path()).mkpath(QFileInfo(it.key()).path());
        if (!WriteFile(QDir(dir.path()).filePath(it.key()), it.value())) return {};
        hhp += it.key().toUtf8() + "\n";
    }
    if (!WriteFile(QDir(dir.path()).filePath(QStringLiteral("t.hhp")), hhp)) return {};
    QProcess chmcmd;
    chmcmd.setWorkingDirectory(dir.path());
    chmcmd.start(QStringLiteral("chmcmd"),
                 {QStringLiteral("--no-html-scan"), QStringLiteral("t.hhp")});
    if (!chmcmd.waitForFinished(30000) || chmcmd.exitCode() != 0) return {};
    const QString chm = QDir(dir.path()).filePath(QStringLiteral("T.chm"));
    return QFileInfo(chm).size() > 0 ? chm : QString();
}

QByteArray Png() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

platform::HelpViewer* Show(const QString& chm) {
    if (chm.isEmpty() || !platform::ShowHelpFile(chm)) return nullptr;
    const auto viewers = OpenViewers();
    return viewers.size() == 1 ? viewers.front() : nullptr;
}

}  // namespace

class HelpCompiledTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { CloseAll(); }

    void contentsFoundWithoutItsSystemEntryAndStartFromTheFirstEntry() {
        QTemporaryDir dir;
        Project project;
        project.files[QStringLiteral("b.html")] = Page("B", "<p>second</p>");
        project.files[QStringLiteral("a.html")] = Page("A", "<p>first</p>");
        project.files[QStringLiteral("toc.hhc")] =
            Toc({{"Bee", "b.html"}, {"Ay", "ms-its:T.chm::/a.html"}});
        platform::HelpViewer* viewer = Show(Compile(dir, project));
        QVERIFY(viewer);
        auto* tree = viewer->findChild<QTreeWidget*>(QStringLiteral("tvHelpContents"));
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Ay"));
        auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("helpPage"));
        QCOMPARE(page->source().path(), QStringLiteral("/b.html"));
        emit tree->itemClicked(tree->topLevelItem(1), 0);
        QCOMPARE(page->toPlainText(), QStringLiteral("first"));
    }

    void fileWithNothingToShowOpensNoWindow() {
        QTemporaryDir dir;
        Project project;
        project.files[QStringLiteral("style.css")] = "p { color: red; }";
        const QString chm = Compile(dir, project);
        QVERIFY(!chm.isEmpty());
        QVERIFY(!platform::ShowHelpFile(chm));
        QVERIFY(OpenViewers().isEmpty());
    }

    void pagesAreReadInTheirCodePage_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("English file, windows-1252 page")
            << QByteArray("0x409") << QByteArray() << QByteArray("caf\xE9 \x93quoted\x94 \x80")
            << QStringLiteral("caf\u00E9 \u201Cquoted\u201D \u20AC");
        QTest::newRow("Russian file, windows-1251 page")
            << QByteArray("0x419") << QByteArray() << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2")
            << QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442");
        QTest::newRow("English file, page that says windows-1251")
            << QByteArray("0x409")
            << QByteArray(
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">")
            << QByteArray("\xCF\xF0\xE8") << QStringLiteral("\u041F\u0440\u0438");
        QTest::newRow("Russian file, page that says utf-8")
            << QByteArray("0x419") << QByteArray("<meta charset=\"utf-8\">")
            << QByteArray("caf\xC3\xA9") << QStringLiteral("caf\u00E9");
    }
    void pagesAreReadInTheirCodePage() {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QTemporaryDir dir;
        Project project;
        project.options =
            "Default topic=p.html\nContents file=toc.hhc\nLanguage=" + language + "\n";
        project.files[QStringLiteral("p.html")] = Page("P", "<p>" + body + "</p>", head);
        project.files[QStringLiteral("toc.hhc")] = Toc({{"P", "p.html"}});
        platform::HelpViewer* viewer = Show(Compile(dir, project));
        QVERIFY(viewer);
        auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("helpPage"));
        QCOMPARE(page->toPlainText(), text);
    }

    void titleInTheFileCodePage() {
        QTemporaryDir dir;
        Project project;
        project.options =
            "Default topic=p.html\nLanguage=0x419\nTitle=\xD1\xEF\xF0\xE0\xE2\xEA\xE0\n";
        project.files[QStringLiteral("p.html")] = Page("P", "<p>x</p>");
        platform::HelpViewer* viewer = Show(Compile(dir, project));
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(),
                 QStringLiteral("\u0421\u043F\u0440\u0430\u0432\u043A\u0430"));
    }

    void picturesInFoldersLoadByEveryKindOfPath() {
        QTemporaryDir dir;
        const QString outside = QDir(dir.path()).filePath(QStringLiteral("outside.png"));
        QVERIFY(WriteFile(outside, Png()));
        Project project;
        project.options = "Default topic=sub/p.html\n";
        project.files[QStringLiteral("sub/p.html")] =
            Page("P",
                 "<p><img src=\"../img/a.png\"><img src=\"/img/a.png\">"
                 "<img src=\"ms-its:T.chm::/img/a.png\"></p>");
        project.files[QStringLiteral("img/a.png")] = Png();
        platform::HelpViewer* viewer = Show(Compile(dir, project));
        QVERIFY(viewer);
        auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("helpPage"));
        QTextDocument* document = page->document();
        const auto image = [&](const char* src) {
            return document->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(src)))
                .value<QImage>();
        };
        QCOMPARE(image("../img/a.png").size(), QSize(3, 2));
        QCOMPARE(image("/img/a.png").size(), QSize(3, 2));
        QCOMPARE(image("ms-its:T.chm::/img/a.png").size(), QSize(3, 2));
        // Nothing from outside the file, even where a picture is there to be read.
        const QUrl local = QUrl::fromLocalFile(outside);
        QVERIFY(document->resource(QTextDocument::ImageResource, local).value<QImage>().isNull());
    }
};

QTEST_MAIN(HelpCompiledTest)
#include "test_help_compiled.moc"
