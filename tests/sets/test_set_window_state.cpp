// What the Character Set window keeps beyond a run: its place and whether it was open, in
// the settings store's key of its own, and an unsaved set through a crash.
#include <QDir>

#include "RecoveryFixtures.h"
#include "RecoveryStore.h"
#include "SetHarness.h"
#include "TestMain.h"

namespace {

RecoveryStore& StoreOf(const WindowHarness& h) {
    auto* store = h.w->findChild<RecoveryStore*>();
    if (!store) qFatal("the window keeps no recovery store");
    return *store;
}

QVariant StoredValue(const QString& name) {
    platform::TRegistry registry;
    if (!registry.OpenKey(settings::kCharSetKey, false) || !registry.ValueExists(name)) return {};
    return registry.ReadInteger(name);
}

}  // namespace

class SetWindowStateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // No test leaves the window to be opened at the next one's start.
    void cleanup() {
        platform::TRegistry registry;
        if (registry.OpenKey(settings::kCharSetKey, false))
            registry.WriteInteger(settings::kOpen, 0);
        QDir(RecoveryStore::DefaultFolder()).removeRecursively();
    }

    // The key of its own beside the main window's: Top, Left and whether it is open,
    // written as one change when it closes and when the program ends.
    void itsPositionAndWhetherItIsOpenAreKept() {
        {
            SetHarness h;
            QVERIFY(h.show());
            h.open();
            h.win()->move(123, 234);
            QVERIFY(h.closeSet());
            QCOMPARE(StoredValue(settings::kTop), QVariant(234));
            QCOMPARE(StoredValue(settings::kLeft), QVariant(123));
            QCOMPARE(StoredValue(settings::kOpen), QVariant(0));
            h.open();
            QCOMPARE(h.win()->pos(), QPoint(123, 234));
            h.win()->move(150, 260);
            h.clickCell(0);
            h.prompts.boxAnswers = {platform::IDNO};
            QVERIFY(h.w->close());  // the program ends with the window open
            QCOMPARE(StoredValue(settings::kOpen), QVariant(1));
            // As the program quits, Qt closes the windows left: nothing more is asked.
            QVERIFY(h.closeSet());
            QCOMPARE(h.prompts.boxes.size(), 1);
            QCOMPARE(StoredValue(settings::kOpen), QVariant(1));
            QCOMPARE(StoredValue(settings::kTop), QVariant(260));
        }
        SetHarness again;
        QVERIFY(!again.win());  // not at start-up
        QVERIFY(again.show());
        QVERIFY(again.set());
        QVERIFY(again.win()->isVisible());
        QCOMPARE(again.win()->pos(), QPoint(150, 260));
        QVERIFY(again.errors.shown.isEmpty());
    }

    // A value of another type is no position: the window opens beside the main window,
    // without a message, and its close writes the values whole again.
    void anUnreadablePositionIsNoPosition() {
        {
            platform::TRegistry registry;
            QVERIFY(registry.OpenKey(settings::kCharSetKey, true));
            registry.WriteString(settings::kTop, QStringLiteral("1"));
            registry.WriteInteger(settings::kLeft, 40);
            registry.WriteInteger(settings::kOpen, 0);
        }
        SetHarness h;
        QVERIFY(h.show());
        QVERIFY(!h.set());
        h.open();
        QVERIFY2(h.errors.shown.isEmpty(), qPrintable(h.errors.shown.join(" | ")));
        QVERIFY(h.set());
        QVERIFY(h.win()->pos() != QPoint(40, 1));
        QVERIFY(h.closeSet());
        QCOMPARE(StoredValue(settings::kTop).typeId(), QMetaType::Int);
        platform::TRegistry registry;
        QVERIFY(registry.OpenKey(settings::kCharSetKey, false));
        registry.DeleteValue(settings::kTop);
        registry.DeleteValue(settings::kLeft);
    }

    void anUnsavedSetIsKeptForRecovery() {
        SetHarness h;
        h.openWith(NumberedSet(), h.path("numbers.lcdset"));
        h.selectSlot(2);
        h.clickCell(44);
        RecoveryStore& store = StoreOf(h);
        QVERIFY(store.IsWritePending());
        store.WriteNow();
        const std::optional<RecoveryRecord> kept = DecodeRecovery(readBytes(store.SessionFile()));
        QVERIFY(kept);
        QCOMPARE(Restored<SetDocument>(Only(*kept))->Value(), h.set()->Value());
        QCOMPARE(Restored<SetDocument>(Only(*kept))->SelectedSlot(), 2);
        QCOMPARE(Only(*kept).path, h.path("numbers.lcdset"));
        // Closing it (No) leaves an unmodified character: nothing to keep.
        h.prompts.boxAnswers = {platform::IDNO};
        QVERIFY(h.closeSet());
        QVERIFY(!QFile::exists(store.SessionFile()));
    }

    void anUnsavedSetLeftByACrashIsOffered() {
        SetHarness h;
        const QString folder = RecoveryStore::DefaultFolder();
        QDir().mkpath(folder);
        const RecoveryRecord record =
            SetRecord(NumberedSet(), 5, h.path("numbers.lcdset"),
                      QDateTime(QDate(2024, 5, 1), QTime(14, 3), Qt::LocalTime).toUTC());
        writeBytes(QDir(folder).filePath(QStringLiteral("99-1.recovery")), EncodeRecovery(record));
        h.prompts.boxAnswers = {platform::IDYES};
        QVERIFY(h.show());
        QTRY_COMPARE(h.prompts.boxes.size(), 1);
        QCOMPARE(h.prompts.boxes[0].text,
                 QStringLiteral("Restore the unsaved character set from 2024-05-01 14:03?"));
        QVERIFY(h.set());
        QVERIFY(h.win()->isVisible());
        QCOMPARE(h.set()->Value(), NumberedSet());
        QCOMPARE(h.name(), QStringLiteral("numbers.lcdset [5]"));
        QVERIFY(h.modified());
        QCOMPARE(h.disagreementWith(NumberedSet().patterns[5]), QString());
        h.trigger("mnuFileSave");  // where it came from, no dialog
        QVERIFY(h.prompts.saveDialogs.isEmpty());
        QCOMPARE(core::ReadSetFile(h.path("numbers.lcdset").toStdString()), NumberedSet());
    }
};

CELVORA_PROGRAM_TEST_MAIN(SetWindowStateTest)
#include "test_set_window_state.moc"
