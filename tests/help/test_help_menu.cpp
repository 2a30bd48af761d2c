// The Help menu of the main window: F1, Contents and the Help button open the help file,
// the web site and e-mail commands hand their exact addresses to the desktop, and closing
// the main window closes the help.
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "Contact.h"
#include "DataFolder.h"
#include "ErrorCapture.h"
#include "HelpFixture.h"
#include "Shell.h"
#include "uCelvora.h"

using namespace helptest;

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class HelpMenuTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TfrmPixmora> window_;

private slots:
    void init() {
        platform::SetDataFolder(QFileInfo(BuiltHelpFile()).absolutePath());
        window_ = std::make_unique<TfrmPixmora>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        window_.reset();
        CloseAll();
        platform::SetDataFolder({});
    }

    void contentsF1AndHelpButtonOpenTheHelp_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Contents menu item") << "menu";
        QTest::newRow("F1") << "F1";
        QTest::newRow("Help tool button") << "button";
    }
    void contentsF1AndHelpButtonOpenTheHelp() {
        QFETCH(QString, how);
        auto* contents = window_->findChild<QAction*>(QStringLiteral("mnuHelpContents"));
        QVERIFY(contents);
        QCOMPARE(contents->shortcut(), QKeySequence(Qt::Key_F1));
        ErrorCapture errors;
        for (int time = 0; time < 2; ++time) {  // the second time raises the same window
            if (how == QLatin1String("menu")) contents->trigger();
            if (how == QLatin1String("button"))
                window_->findChild<QToolButton*>(QStringLiteral("tbHelp"))->click();
            if (how == QLatin1String("F1")) {
                window_->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(window_.get()));
                QTest::keyClick(window_.get(), Qt::Key_F1);
            }
            const auto viewers = OpenViewers();
            QCOMPARE(viewers.size(), 1);
            QCOMPARE(QFileInfo(viewers.front()->windowFilePath()).canonicalFilePath(),
                     QFileInfo(BuiltHelpFile()).canonicalFilePath());
        }
        QVERIFY(errors.shown.isEmpty());
    }

    // Without the help file, F1 and Contents say so, and where it was looked for.
    void withoutTheHelpFileContentsAndF1SaySo_data() { contentsF1AndHelpButtonOpenTheHelp_data(); }
    void withoutTheHelpFileContentsAndF1SaySo() {
        QFETCH(QString, how);
        QTemporaryDir empty;
        platform::SetDataFolder(empty.path());
        const QString saved = QDir::currentPath();
        QDir::setCurrent(empty.path());
        ErrorCapture errors;
        if (how == QLatin1String("menu"))
            window_->findChild<QAction*>(QStringLiteral("mnuHelpContents"))->trigger();
        if (how == QLatin1String("button"))
            window_->findChild<QToolButton*>(QStringLiteral("tbHelp"))->click();
        if (how == QLatin1String("F1")) {
            window_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
            QTest::keyClick(window_.get(), Qt::Key_F1);
        }
        QDir::setCurrent(saved);
        QVERIFY(OpenViewers().isEmpty());
        const QString where = QDir(empty.path()).filePath(QStringLiteral("QORDA.chm"));
        QCOMPARE(errors.shown,
                 QStringList{QStringLiteral("The help file QORDA.chm is missing; it was looked for "
                                            "as %1.")
                                 .arg(where)});
    }

    void webSiteAndSupportMailReachTheDesktop() {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        window_->findChild<QAction*>(QStringLiteral("mnuHelpVarnello"))->trigger();
        window_->findChild<QAction*>(QStringLiteral("mnuHelpEmail"))->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls[0].toString(),
                 QStringLiteral("https://") + platform::WebSiteAddress());
        QCOMPARE(catcher.urls[1].toString(), QStringLiteral("mailto:") +
                                                 platform::SupportEmailAddress() +
                                                 QStringLiteral("?subject=Celvora"));
        QCOMPARE(catcher.urls[1].path(), platform::SupportEmailAddress());
        QCOMPARE(catcher.urls[1].query(), QStringLiteral("subject=Celvora"));
    }

    void shellUrlsGetASchemeOnlyWhenTheyHaveNone_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("url");
        QTest::newRow("bare host") << "www.varnello.example"
                                   << "https://www.varnello.example";
        QTest::newRow("host and path") << "varnello.example/lcd"
                                       << "https://varnello.example/lcd";
        QTest::newRow("host and port") << "varnello.example:8080"
                                       << "https://varnello.example:8080";
        QTest::newRow("https kept") << "https://varnello.example"
                                    << "https://varnello.example";
        QTest::newRow("http kept") << "http://varnello.example"
                                   << "http://varnello.example";
        QTest::newRow("mailto kept") << "mailto:a@varnello.example?subject=Celvora"
                                     << "mailto:a@varnello.example?subject=Celvora";
    }
    void shellUrlsGetASchemeOnlyWhenTheyHaveNone() {
        QFETCH(QString, target);
        QFETCH(QString, url);
        QCOMPARE(platform::ShellUrlFor(target), url);
    }

    void closingTheMainWindowClosesTheHelp() {
        window_->findChild<QAction*>(QStringLiteral("mnuHelpContents"))->trigger();
        QCOMPARE(OpenViewers().size(), 1);
        QVERIFY(window_->close());
        QVERIFY(OpenViewers().isEmpty());
    }
};

QTEST_MAIN(HelpMenuTest)
#include "test_help_menu.moc"
