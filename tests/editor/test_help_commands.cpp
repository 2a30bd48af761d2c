// The Help menu's commands: F1 and Contents, About, Tip of the Day, the online links.
#include <QDesktopServices>
#include <QTimer>

#include "Contact.h"
#include "TestMain.h"
#include "WindowHarness.h"
#include "uAboutBox.h"
#include "uHtmlHelpAPI.h"
#include "uTipoftheDay.h"
#include "uVersionInfo.h"

// Exercises the Help menu's actions and observes what each one causes: triggered signals, dialog
// state, Show events or the URLs passed to the desktop. UrlRecorder stands in as the URL handler,
// so links are collected in order instead of opening a browser or mail program. Each test has its
// own harness, but URL handlers and help windows reach beyond it, so the tests that use them clean
// up before they return.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by name through the meta-object system, so it must remain an
    // invokable slot that takes a QUrl, and a rename must also reach the setUrlHandler calls.
    void open(const QUrl& url) { urls << url; }
};

class HelpCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void f1RunsContentsWhicheverControlHasTheFocus();
    void aboutBoxIsCentredOverTheWindowAndShowsTheVersion();
    void tipOfTheDayOpensModelessAndIsOnlyRaisedWhenOpen();
    void onlineCommandsHandTheAddressesToTheDesktop();
};

void HelpCommandsTest::f1RunsContentsWhicheverControlHasTheFocus() {
    WindowHarness h;
    QVERIFY(h.show());
    QSignalSpy contents(h.find<QAction>("mnuHelpContents"), &QAction::triggered);
    for (const char* name : {"rbFontNorm", "edtSourceLine", "updnLead"}) {
        h.w->activateWindow();  // the help window that the previous F1 opened took the focus
        QVERIFY(QTest::qWaitForWindowActive(h.w));
        h.find(name)->setFocus();
        QTest::keyClick(h.w->windowHandle(), Qt::Key_F1);
    }
    QCOMPARE(contents.size(), 3);
    CloseAllHelp();
}

void HelpCommandsTest::aboutBoxIsCentredOverTheWindowAndShowsTheVersion() {
    WindowHarness h;
    QVERIFY(h.show());
    h.w->move(100, 50);
    // The window system may apply a move late, so this waits for the position that the centring
    // sum below relies on.
    QTRY_COMPARE(h.w->pos(), QPoint(100, 50));
    TfrmAbout* about = h.program.frmAbout();
    QPoint shownAt;
    QString version, copyright;
    bool wasModal = false;
    // Queued before the trigger, because the modal box holds up trigger() until it closes. The
    // timer fires inside the box's own event loop, reads everything while it is on show, then
    // rejects it; without the reject the test would hang.
    QTimer::singleShot(0, about, [&] {
        shownAt = about->frameGeometry().topLeft();
        version = about->lblVersion->text();
        copyright = about->lblCopyright->text();
        wasModal = about->isModal() && about->isVisible();
        about->reject();
    });
    h.find<QAction>("mnuHelpAbout")->trigger();
    const QRect main = h.w->frameGeometry();
    const QSize box = about->frameGeometry().size();
    // Each half is rounded down separately. A main window 600 wide and a box 301 wide give x = 100
    // + 300 - 150 = 250, whereas halving the difference of 299 would give 249.
    QCOMPARE(shownAt, QPoint(100 + main.width() / 2 - box.width() / 2,
                             50 + main.height() / 2 - box.height() / 2));
    QVERIFY(wasModal);
    QCOMPARE(version, QStringLiteral("Version ") + uVersionInfo::ProductVersion);
    QCOMPARE(copyright, uVersionInfo::LegalCopyright);
    QVERIFY(!about->isVisible());
}

void HelpCommandsTest::tipOfTheDayOpensModelessAndIsOnlyRaisedWhenOpen() {
    WindowHarness h;
    QVERIFY(h.show());
    TfrmTipOfTheDay* tips = h.program.frmTipOfTheDay();
    int showEvents = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++*n;
            // Returning false lets the event go on to the dialog, so counting does not alter its
            // behaviour.
            return false;
        }
    } counter(&showEvents);
    tips->installEventFilter(&counter);
    h.find<QAction>("mnuHelpTOD")->trigger();
    QVERIFY(tips->isVisible());
    QVERIFY(!tips->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    h.find<QAction>("mnuHelpTOD")->trigger();
    QVERIFY(tips->isVisible());
    // Still one Show event after two triggers: the second found the window open. Hiding it first,
    // as below, makes the next trigger show it again.
    QCOMPARE(showEvents, 1);
    tips->hide();
    h.find<QAction>("mnuHelpTOD")->trigger();
    QCOMPARE(showEvents, 2);
    tips->removeEventFilter(&counter);
    tips->hide();
}

void HelpCommandsTest::onlineCommandsHandTheAddressesToTheDesktop() {
    WindowHarness h;
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
    h.find<QAction>("mnuHelpVarnello")->trigger();
    h.find<QAction>("mnuHelpEmail")->trigger();
    // The handlers are process-wide and point at a local object. They are removed ahead of the
    // comparisons because a failing QCOMPARE returns at once and would skip the removal.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(recorder.urls.size(), 2);
    // Only the host is compared, so the path may change freely; the mail link must match in full,
    // subject included.
    QCOMPARE(recorder.urls[0].host(), platform::WebSiteAddress());
    QCOMPARE(recorder.urls[1].toString(), QStringLiteral("mailto:") +
                                              platform::SupportEmailAddress() +
                                              QStringLiteral("?subject=Celvora"));
    QVERIFY(!h.modified());
}

CELVORA_PROGRAM_TEST_MAIN(HelpCommandsTest)

#include "test_help_commands.moc"
