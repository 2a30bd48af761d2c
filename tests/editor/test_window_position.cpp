// The main window's key in the settings store: the position read at start and written
// at close, and the automatic Tip of the Day at the first paint.
// The cases share one store and run in order: the first one finds no key at all.
#include <QDir>
#include <QFile>
#include <QScreen>

#include "SettingsKeys.h"
#include "TestMain.h"
#include "WindowHarness.h"
#include "uTipoftheDay.h"

namespace {

const QString& kMain = settings::kMainKey;
const QString& kTips = settings::kTipsKey;

QPoint storedPosition() {
    platform::TRegistry registry;
    if (!registry.OpenKey(kMain, false)) return {-1, -1};
    return {registry.ReadInteger(settings::kLeft), registry.ReadInteger(settings::kTop)};
}

void store(const QString& key, const QString& name, const QVariant& value) {
    platform::TRegistry registry;
    QVERIFY(registry.OpenKey(key, true));
    registry.DeleteValue(name);
    if (value.typeId() == QMetaType::Int)
        registry.WriteInteger(name, value.toInt());
    else if (value.typeId() == QMetaType::QString)
        registry.WriteString(name, value.toString());
    else if (value.typeId() == QMetaType::QByteArray)
        registry.WriteBinaryData(name, value.toByteArray());
}

// Lets the window paint a few times and the checks queued after each paint run.
void repaintAFewTimes(QMainWindow* w) {
    for (int i = 0; i < 3; ++i) {
        w->centralWidget()->repaint();
        QTest::qWait(10);
    }
}

}  // namespace

class WindowPositionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void firstRunKeepsTheSystemPositionAndStoresItOnClose();
    void storedPositionIsAppliedUnchanged_data();
    void storedPositionIsAppliedUnchanged();
    void closingStoresWhereTheWindowWasMoved_data();
    void closingStoresWhereTheWindowWasMoved();
    void brokenStoredValueIsReportedAndStartGoesOn_data();
    void brokenStoredValueIsReportedAndStartGoesOn();
    void failedWriteAtCloseIsReportedOnceAndTheWindowStillCloses();
    void closingTheWindowClosesItsHelpWindows();
    void tipOpensOnceAtTheFirstPaintWhenAsked_data();
    void tipOpensOnceAtTheFirstPaintWhenAsked();
    void brokenShowOnStartupIsReportedOnceAndPaintingGoesOn();

private:
    QPoint systemPosition_;
};

// The test's settings folder outlives a run; every run starts as a first run.
void WindowPositionTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);  // the cases close the window
    const QString path = platform::RegistryStore::DefaultPath();
    QVERIFY(!QFile::exists(path) || QFile::remove(path));
}

// Each case leaves a readable position behind for the next one.
void WindowPositionTest::cleanup() {
    if (!platform::TRegistry().KeyExists(kMain)) return;
    store(kMain, settings::kTop, 100);
    store(kMain, settings::kLeft, 120);
}

void WindowPositionTest::firstRunKeepsTheSystemPositionAndStoresItOnClose() {
    QVERIFY(!platform::TRegistry().KeyExists(kMain));
    QVERIFY(!platform::TRegistry().KeyExists(kTips));
    WindowHarness h(false);
    systemPosition_ = h.w->pos();
    QVERIFY(h.show());
    repaintAFewTimes(h.w);
    QVERIFY(!h.program.frmTipOfTheDay()->isVisible());
    QVERIFY2(h.errors.shown.isEmpty(), qPrintable(h.errors.shown.join(" | ")));
    const QPoint at = h.w->pos();
    QVERIFY(h.w->close());
    QCOMPARE(storedPosition(), at);
    QVERIFY2(h.errors.shown.isEmpty(), qPrintable(h.errors.shown.join(" | ")));
    // The names every version of the program reads and writes.
    QFile file(platform::RegistryStore::DefaultPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY2(stored.contains("\r\n[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\r\n"
                             "\"Top\"=dword:"),
             stored.constData());
    QVERIFY2(stored.contains("\r\n\"Left\"=dword:"), stored.constData());
}

void WindowPositionTest::storedPositionIsAppliedUnchanged_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::newRow("on the screen") << 150 << 260;
    QTest::newRow("origin") << 0 << 0;  // positions out of reach: test_stored_positions
}

void WindowPositionTest::storedPositionIsAppliedUnchanged() {
    QFETCH(int, top);
    QFETCH(int, left);
    store(kMain, settings::kTop, top);
    store(kMain, settings::kLeft, left);
    WindowHarness h;
    QCOMPARE(h.w->pos(), QPoint(left, top));
    QVERIFY(h.show());
    // The offscreen screen keeps a window's top edge near it; a desktop may too.
    if (QApplication::primaryScreen()->geometry().contains(left, top))
        QCOMPARE(h.w->frameGeometry().topLeft(), QPoint(left, top));
    QVERIFY2(h.errors.shown.isEmpty(), qPrintable(h.errors.shown.join(" | ")));
}

void WindowPositionTest::closingStoresWhereTheWindowWasMoved_data() {
    QTest::addColumn<bool>("throughExit");
    QTest::newRow("close button") << false;
    QTest::newRow("File Exit") << true;
}

// What is stored is what the next start reads back.
void WindowPositionTest::closingStoresWhereTheWindowWasMoved() {
    QFETCH(bool, throughExit);
    const QPoint target = throughExit ? QPoint(321, 123) : QPoint(-40, 77);
    {
        WindowHarness h;
        QVERIFY(h.show());
        h.w->move(target);
        QTRY_COMPARE(h.w->pos(), target);
        if (throughExit)
            h.find<QAction>("mnuFileExit")->trigger();
        else
            h.w->close();
        QVERIFY(!h.w->isVisible());
        QCOMPARE(storedPosition(), target);
    }
    WindowHarness next;
    QCOMPARE(next.w->pos(), target);
}

void WindowPositionTest::brokenStoredValueIsReportedAndStartGoesOn_data() {
    QTest::addColumn<QVariant>("top");
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("expectedTop");  // -1: the system's choice
    const QVariant missing;
    QTest::newRow("Top missing") << missing << QVariant(260) << "Failed to get data for 'Top'"
                                 << -1;
    QTest::newRow("Top a long string")
        << QVariant(QStringLiteral("150")) << QVariant(260) << "Failed to get data for 'Top'" << -1;
    QTest::newRow("Top a short string")
        << QVariant(QStringLiteral("1")) << QVariant(260) << "Invalid data type for 'Top'" << -1;
    QTest::newRow("Left missing") << QVariant(150) << missing << "Failed to get data for 'Left'"
                                  << 150;
    QTest::newRow("Left four binary bytes")
        << QVariant(150) << QVariant(QByteArray(4, '\1')) << "Invalid data type for 'Left'" << 150;
    QTest::newRow("Left eight binary bytes")
        << QVariant(150) << QVariant(QByteArray(8, '\1')) << "Failed to get data for 'Left'" << 150;
}

void WindowPositionTest::brokenStoredValueIsReportedAndStartGoesOn() {
    QFETCH(QVariant, top);
    QFETCH(QVariant, left);
    QFETCH(QString, shown);
    QFETCH(int, expectedTop);
    store(kMain, settings::kTop, top);
    store(kMain, settings::kLeft, left);
    WindowHarness h;
    QCOMPARE(h.errors.shown, QStringList{shown});
    QCOMPARE(h.w->y(), expectedTop < 0 ? systemPosition_.y() : expectedTop);
    QVERIFY(h.w->x() != 260);
    // Every other start-up step has run, and the window works.
    QCOMPARE(h.sourceLine(), QStringLiteral("Char0 DATA $00,$00,$00,$00,$00,$00,$00,$00"));
    QCOMPARE(h.panel(0), QStringLiteral("Untitled.LCD"));
    QVERIFY(!h.pasteEnabled());
    QVERIFY(h.show());
    QTest::mouseClick(h.cell(4), Qt::LeftButton);
    QCOMPARE(h.rowLabel(0)->text(), QStringLiteral("$10"));
    QCOMPARE(h.errors.shown.size(), 1);
}

// The store's folder is replaced by a plain file, so nothing can be written there.
void WindowPositionTest::failedWriteAtCloseIsReportedOnceAndTheWindowStillCloses() {
    const QString folder = QFileInfo(platform::RegistryStore::DefaultPath()).absolutePath();
    WindowHarness h;
    QVERIFY(h.show());
    QVERIFY(QDir().rename(folder, folder + ".aside"));
    {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    const bool closed = h.w->close();
    QFile::remove(folder);
    QVERIFY(QDir().rename(folder + ".aside", folder));
    QVERIFY(closed);
    QVERIFY(!h.w->isVisible());
    QCOMPARE(h.errors.shown.join(" | "), QStringLiteral("Failed to set data for 'Top'"));
}

void WindowPositionTest::closingTheWindowClosesItsHelpWindows() {
    WindowHarness h;
    QVERIFY(h.show());
    auto others = [&] {
        QWidgetList shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != h.w) shown << top;
        return shown;
    };
    QVERIFY(others().isEmpty());
    h.find<QAction>("mnuHelpContents")->trigger();
    QTRY_VERIFY(!others().isEmpty());
    QVERIFY(h.w->close());
    QTRY_VERIFY(others().isEmpty());
}

void WindowPositionTest::tipOpensOnceAtTheFirstPaintWhenAsked_data() {
    QTest::addColumn<int>("showOnStartup");
    QTest::newRow("asked with 1") << 1;
    QTest::newRow("asked with any non-zero value") << -7;
    QTest::newRow("not asked") << 0;
}

void WindowPositionTest::tipOpensOnceAtTheFirstPaintWhenAsked() {
    QFETCH(int, showOnStartup);
    store(kTips, settings::kShowOnStartup, showOnStartup);
    WindowHarness h(false);
    TfrmTipOfTheDay* tips = h.program.frmTipOfTheDay();
    QVERIFY(!tips->isVisible());
    QVERIFY(h.show());
    const bool asked = showOnStartup != 0;
    if (asked) QTRY_VERIFY(tips->isVisible());
    repaintAFewTimes(h.w);
    QCOMPARE(tips->isVisible(), asked);
    QCOMPARE(h.w->TipsShown, asked);
    QVERIFY(!tips->isModal());
    // Covering and uncovering the window never brings it back.
    tips->hide();
    h.w->hide();
    h.w->show();
    repaintAFewTimes(h.w);
    QVERIFY(!tips->isVisible());
    QVERIFY2(h.errors.shown.isEmpty(), qPrintable(h.errors.shown.join(" | ")));
}

void WindowPositionTest::brokenShowOnStartupIsReportedOnceAndPaintingGoesOn() {
    store(kTips, settings::kShowOnStartup, QStringLiteral("1"));
    WindowHarness h(false);
    int paints = 0;
    struct PaintCounter : QObject {
        int* n;
        explicit PaintCounter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*n;
            return false;
        }
    } counter(&paints);
    h.w->centralWidget()->installEventFilter(&counter);
    QVERIFY(h.show());
    repaintAFewTimes(h.w);
    QTRY_COMPARE(h.errors.shown.join(" | "),
                 QStringLiteral("Invalid data type for 'Show On Startup'"));
    const int before = paints;
    repaintAFewTimes(h.w);
    QVERIFY2(paints > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(paints)));
    QCOMPARE(h.errors.shown.size(), 1);
    QVERIFY(!h.program.frmTipOfTheDay()->isVisible());
    h.w->centralWidget()->removeEventFilter(&counter);
}

CELVORA_PROGRAM_TEST_MAIN(WindowPositionTest)

#include "test_window_position.moc"
