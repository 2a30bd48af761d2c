// Where the windows first open on a 1366 x 768 screen (the platform draws their frames):
// the Character Set window beside the main window, neither covering the other, the main
// window moved only when the set window fits on neither side of it; the help viewer
// wholly inside the screen.
#include <QScreen>

#include "HelpFixture.h"
#include "SetHarness.h"
#include "TestMain.h"

// These tests show real windows and check their frame rectangles against the screen's available
// area. The set window test runs once per starting position of the main window, noting its place
// before the other window opens and comparing it afterwards. Each test waits for a window to be
// exposed before reading its geometry, since frame sizes and final positions are not settled
// earlier.
class FirstPlacesTest : public QObject {
    Q_OBJECT
private slots:
    // The starting positions below suit this screen size; a failure here makes QtTest skip the
    // remaining tests.
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768)); }
    void theSetWindowOpensBesideTheMainWindow_data();
    void theSetWindowOpensBesideTheMainWindow();
    void theHelpViewerOpensInsideTheScreen();
    // Runs after every data row, even when a check has returned early; the row's local SetHarness
    // is already destroyed by then.
    void cleanup() { helptest::CloseAll(); }
};

void FirstPlacesTest::theSetWindowOpensBesideTheMainWindow_data() {
    QTest::addColumn<QPoint>("mainAt");
    QTest::addColumn<bool>("mainMoves");
    QTest::newRow("main window at the left") << QPoint(10, 30) << false;
    QTest::newRow("main window centred, as window managers place it") << QPoint(462, 160) << true;
    QTest::newRow("main window at the right") << QPoint(905, 30) << false;
}

void FirstPlacesTest::theSetWindowOpensBesideTheMainWindow() {
    QFETCH(QPoint, mainAt);
    QFETCH(bool, mainMoves);
    SetHarness h;
    h.w->move(mainAt);
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    // Read back rather than taken from mainAt, because the window manager may have adjusted the
    // requested position.
    const QPoint before = h.w->frameGeometry().topLeft();
    QVERIFY(h.open());
    QVERIFY(QTest::qWaitForWindowExposed(h.win()));
    // The available area leaves out space reserved by panels, so it can be smaller than the
    // screen.
    const QRect free = h.w->screen()->availableGeometry();
    // Both frames are read after the set window has opened, so main includes any move made to give
    // it room.
    const QRect main = h.w->frameGeometry(), set = h.win()->frameGeometry();
    QVERIFY2(!main.intersects(set), qPrintable(QStringLiteral("main %1,%2 %3x%4, set %5,%6 %7x%8")
                                                   .arg(main.x())
                                                   .arg(main.y())
                                                   .arg(main.width())
                                                   .arg(main.height())
                                                   .arg(set.x())
                                                   .arg(set.y())
                                                   .arg(set.width())
                                                   .arg(set.height())));
    QVERIFY(free.contains(main));
    QVERIFY(free.contains(set));
    // Checks both directions: a needless move fails as surely as a missing one.
    QCOMPARE(main.topLeft() != before, mainMoves);
    QCOMPARE(main.top(), before.y());  // moved sideways only
}

void FirstPlacesTest::theHelpViewerOpensInsideTheScreen() {
    SetHarness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    QVERIFY(platform::ShowHelpFile(helptest::BuiltHelpFile()));
    const QList<platform::HelpViewer*> viewers = helptest::OpenViewers();
    // Exactly one viewer must be open, which also makes the first() calls below valid.
    QCOMPARE(viewers.size(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(viewers.first()));
    QVERIFY(h.w->screen()->availableGeometry().contains(viewers.first()->frameGeometry()));
}

CELVORA_PROGRAM_TEST_MAIN(FirstPlacesTest)
#include "test_first_places.moc"
