// Nothing lost in a crash, in the window: at start, once the window is on show, a file
// left by a copy that is gone is offered ("Restore the unsaved character from TIME?"); Yes
// brings the character back as unsaved work with a fresh history, No removes the file; a
// damaged file goes without a word. The window keeps its own unsaved work the same way.
#include <QDir>

#include "RecoveryFixtures.h"
#include "RecoveryStore.h"
#include "TestMain.h"
#include "WindowHarness.h"

namespace {

const TCharPattern kHeart = Art({".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....",
                                 ".....", "#...#", ".#.#.", "..#.."});

QString Folder() {
    return RecoveryStore::DefaultFolder();
}

// A file as a copy of the program that was killed leaves it: no lock beside it.
QString LeaveBehind(const QByteArray& bytes, const QString& name = QStringLiteral("99-1")) {
    QDir().mkpath(Folder());
    const QString file = QDir(Folder()).filePath(name + QStringLiteral(".recovery"));
    writeBytes(file, bytes);
    return file;
}

QByteArray HeartRecord(const QString& path) {
    const QDateTime when(QDate(2024, 5, 1), QTime(14, 3, 59), Qt::LocalTime);
    return EncodeRecovery(CharRecord(kHeart, FontMode::Font5x10, path, when.toUTC()));
}

QStringList FilesLeft() {
    return QDir(Folder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

RecoveryStore& StoreOf(const WindowHarness& h) {
    auto* store = h.w->findChild<RecoveryStore*>();
    if (!store) qFatal("the window keeps no recovery store");
    return *store;
}

}  // namespace

class RecoveryPromptTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { QDir(Folder()).removeRecursively(); }

    void whatACopyLeftIsOfferedOnceTheWindowIsOnShow_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << platform::IDYES;
        QTest::newRow("No") << platform::IDNO;
    }
    void whatACopyLeftIsOfferedOnceTheWindowIsOnShow() {
        QFETCH(int, answer);
        WindowHarness h;
        const QString file = LeaveBehind(HeartRecord(h.path("heart.LCD")));
        h.prompts.boxAnswers = {answer};
        QVERIFY(h.prompts.boxes.isEmpty());  // not before the window is shown
        QVERIFY(h.show());
        QTRY_COMPARE(h.prompts.boxes.size(), 1);
        QCOMPARE(h.prompts.boxes[0].text,
                 QStringLiteral("Restore the unsaved character from 2024-05-01 14:03?"));
        QCOMPARE(h.prompts.boxes[0].caption, QStringLiteral("Celvora"));
        QCOMPARE(h.prompts.boxes[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
        QVERIFY(!QFile::exists(file));
        QVERIFY(!h.find<QAction>("mnuEditUndo")->isEnabled());
        if (answer == platform::IDNO) {
            QCOMPARE(h.disagreementWith(TCharPattern{}), QString());
            QCOMPARE(h.name(), QStringLiteral("Untitled.LCD"));
            QVERIFY(!h.modified());
            QVERIFY(!h.is5x10());
            return;
        }
        QVERIFY(h.is5x10());
        QCOMPARE(h.disagreementWith(kHeart), QString());
        QCOMPARE(h.name(), QStringLiteral("heart.LCD"));
        QCOMPARE(h.mark(), QStringLiteral("Modified"));
        QVERIFY(h.saveEnabled());
        // Saved where it came from, with no dialog; then nothing is unsaved any more.
        h.trigger("mnuFileSave");
        QVERIFY(h.prompts.saveDialogs.isEmpty());
        QByteArray onDisk = patternBytes(kHeart);
        onDisk[0] = char(onDisk[0] | 0x80);
        QCOMPARE(readBytes(h.path("heart.LCD")), onDisk);
        QVERIFY(!h.modified());
        QCOMPARE(FilesLeft(), QStringList{});
    }

    void aDamagedFileGoesWithoutAQuestion() {
        WindowHarness h;
        const QString file = LeaveBehind("{\"format\":\"celvora-recovery-1\",\"mode\":");
        QVERIFY(h.show());
        QTRY_VERIFY(!QFile::exists(file));
        QVERIFY(h.prompts.boxes.isEmpty());
        QCOMPARE(FilesLeft(), QStringList{});
    }

    // The window's own file: kept while there is unsaved work, gone when there is none.
    void theWindowKeepsItsUnsavedWorkUntilItIsSavedOrDropped_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Save") << "save";
        QTest::newRow("Undo back to the start") << "undo";
        QTest::newRow("New, No") << "new";
        QTest::newRow("Open, No") << "open";
        QTest::newRow("closing, No") << "close";
    }
    void theWindowKeepsItsUnsavedWorkUntilItIsSavedOrDropped() {
        QFETCH(QString, how);
        WindowHarness h;
        writeBytes(h.path("other.LCD"), QByteArray(11, '\0'));
        h.find<QRadioButton>("rbFont5x10")->click();
        RecoveryStore& store = StoreOf(h);
        QVERIFY(!store.IsWritePending());  // a font switch is no unsaved work
        h.clickCell(50);
        QVERIFY(store.IsWritePending());
        store.WriteNow();
        const std::optional<RecoveryRecord> kept = DecodeRecovery(readBytes(store.SessionFile()));
        QVERIFY(kept);
        QCOMPARE(Restored<CharDocument>(Only(*kept))->Pattern(),
                 Art({".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....",
                      ".....", ".....", "....#"}));
        QCOMPARE(Restored<CharDocument>(Only(*kept))->Mode(), FontMode::Font5x10);
        QCOMPARE(Only(*kept).path, QString());

        h.prompts.boxAnswers = {platform::IDNO};
        h.prompts.fileAnswers = {h.path("saved.LCD")};
        if (how == "save") h.trigger("mnuFileSave");
        if (how == "undo") h.trigger("mnuEditUndo");
        if (how == "new") h.trigger("mnuFileNew");
        if (how == "open") {
            h.prompts.fileAnswers = {h.path("other.LCD")};
            h.trigger("mnuFileOpen");
        }
        if (how == "close") {
            h.w->show();
            h.w->close();
            QVERIFY(!h.w->isVisible());
        }
        QCOMPARE(h.modified(), how == "close");  // closing ends the program: the work is let go
        QVERIFY(!QFile::exists(store.SessionFile()));
        QVERIFY(!store.IsWritePending());
    }

    void aCopyStillRunningIsNotRobbedOfItsFile() {
        WindowHarness first;
        first.trigger("mnuEditFill");
        StoreOf(first).WriteNow();
        QVERIFY(QFile::exists(StoreOf(first).SessionFile()));
        WindowHarness second;
        // Gone once the second has looked at what is there.
        const QString damaged = LeaveBehind("not a record");
        QVERIFY(second.show());
        QTRY_VERIFY(!QFile::exists(damaged));
        QVERIFY(second.prompts.boxes.isEmpty());
        QVERIFY(QFile::exists(StoreOf(first).SessionFile()));
        QCOMPARE(first.sourceLine(), QStringLiteral("Char0 DATA $1F,$1F,$1F,$1F,$1F,$1F,$1F,$1F"));
    }
};

CELVORA_PROGRAM_TEST_MAIN(RecoveryPromptTest)

#include "test_recovery_prompt.moc"
