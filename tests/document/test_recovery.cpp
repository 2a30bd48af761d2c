// The recovery file: what it holds, what counts as damaged, when a running copy writes and
// removes its own, and which files a starting copy may take: only those of copies that are
// gone (one is killed for real here, a child run of this test binary).
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>

#include "CharDocument.h"
#include "PatternArt.h"
#include "RecoveryFixtures.h"
#include "RecoveryStore.h"
#include "SetDocument.h"

// Checks the recovery file's format and the store that writes, offers and removes such files,
// working on real files in a temporary folder. The format tests encode a record, spoil its text
// where damage is wanted, and decode it again. The store tests watch documents, call WriteNow
// instead of waiting for the timer, and read the session file back. The tests of left-over files
// plant a file or kill a child process, then ask a second store for it with TakeOrphan. The binary
// plays both parts: main runs the tests, or becomes the child when started with --child.
Q_DECLARE_METATYPE(TCharPattern)

namespace {

// The damage tests search the encoded text for "[4,14,", which is rows 0 and 1 here (..#.. is 4,
// .###. is 14), so these two rows cannot change alone. Row 7 must stay empty for the test that
// lights a dot in it.
const TCharPattern kArrow = Art({"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#..",
                                 ".....", "#....", ".#...", "..#.."});

// Hidden files are listed too, so a lock or temporary file left behind under a dotted name would
// also show. A folder that does not exist gives an empty list.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Stops the whole run when the file cannot be opened, since a test would otherwise judge a file
// that was not planted. The bytes are flushed and the file closed when f goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// A missing file reads as empty bytes, which DecodeRecovery refuses like any damaged record.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The 5 x 10 mode is fixed here because the damage tests look for "5x10" in the encoded text.
RecoveryRecord Record(const QString& path, const QDateTime& time) {
    return CharRecord(kArrow, FontMode::Font5x10, path, time);
}

// The child run: a copy of the program with unsaved work, until it is killed.
int RunChild(const QString& folder) {
    // The path given to Load is just recorded, no such file is needed. Loading leaves the document
    // unmodified, so the Invert after it is what gives the store something to keep.
    CharDocument doc;
    RecoveryStore store(folder);
    store.Watch({&doc});
    doc.Load(kArrow, FontMode::Font5x10, QStringLiteral("/chars/child.LCD"));
    doc.Apply(PatternEdit::Invert);
    store.WriteNow();
    // Tells the parent that the file is on disk. On "failed" the parent's comparison of the line
    // fails at once.
    std::fputs(QFile::exists(store.SessionFile()) ? "written\n" : "failed\n", stdout);
    // Standard output is a pipe here and so fully buffered: without the flush the line would stay
    // in this process and the parent would wait out its time limit.
    std::fflush(stdout);
    // pause returns after a handled signal, hence the loop. Never returning keeps the store's
    // destructor from running, which would remove the file.
    for (;;) pause();
}

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir_;
    // Names a subfolder that does not exist yet: tests that plant files create it first, the
    // others leave that to the store.
    QString folder() const { return dir_->filePath(QStringLiteral("recovery")); }

private slots:
    // Runs before each test function and each data row, so no file or lock of an earlier one can
    // turn up as a left-over.
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir_.reset(); }

    void aRecordReadsBackAsWritten_data() {
        QTest::addColumn<TCharPattern>("pattern");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("path");
        TCharPattern high = kArrow;
        // Row 4 goes from 0x04 to 0xE4. Row 0 would not do: a character's record with bit 7 set
        // there is refused, as the 132 row below shows.
        high[4] |= 0xE0;  // bits a file brought in stay
        QTest::newRow("untitled 5 x 7") << kArrow << int(FontMode::Font5x7) << QString();
        QTest::newRow("named 5 x 10, bits 5 to 7")
            << high << int(FontMode::Font5x10) << QStringLiteral("/home/jürgen/Pfeil nach.LCD");
    }
    void aRecordReadsBackAsWritten() {
        QFETCH(TCharPattern, pattern);
        QFETCH(int, mode);
        QFETCH(QString, path);
        // The 250 milliseconds make the time comparison fail if the record kept whole seconds.
        const QDateTime time(QDate(2024, 5, 1), QTime(14, 3, 7, 250), Qt::UTC);
        const RecoveryRecord written = CharRecord(pattern, FontMode(mode), path, time);
        const std::optional<RecoveryRecord> read = DecodeRecovery(EncodeRecovery(written));
        QVERIFY(read);
        // Compares addresses: decoding has to lead from the kind's name in the text back to the
        // program's own kKind object.
        QCOMPARE(Only(*read).kind, &CharDocument::kKind);
        QCOMPARE(Restored<CharDocument>(Only(*read))->Pattern(), pattern);
        QCOMPARE(Restored<CharDocument>(Only(*read))->Mode(), FontMode(mode));
        QCOMPARE(Only(*read).path, path);
        QCOMPARE(read->time, time);
    }

    void aDamagedRecordIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The edits below match this text literally, key names, order and missing spaces included,
        // so a change of the format has to be followed here.
        const QByteArray good = EncodeRecovery(Record(QString(), QDateTime::currentDateTimeUtc()));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("not JSON") << QByteArray("Char0 DATA $00");
        QTest::newRow("an array") << QByteArray("[1,2,3]");
        // Stops the run when the text to replace is not there, naming it, instead of leaving an
        // unspoiled record whose failure would point at the decoder.
        auto edited = [&](const char* from, const char* to) {
            QByteArray b = good;
            if (!b.contains(from)) qFatal("no %s in %s", from, good.constData());
            return b.replace(from, to);
        };
        QTest::newRow("another format") << edited("celvora-recovery-2", "celvora-recovery-9");
        QTest::newRow("a kind the program does not edit") << edited("\"character\"", "\"sprite\"");
        // Leaves valid JSON with an empty list: the real documents move to a key named x.
        QTest::newRow("no documents") << edited("\"documents\":[", "\"documents\":[],\"x\":[");
        QTest::newRow("another mode") << edited("\"5x10\"", "\"5x8\"");
        QTest::newRow("ten rows") << edited("[4,14,", "[14,");
        // A plain cast to a byte would turn 256 into 0 and the -4 below into 252, both passing as
        // rows, so the range must be checked before narrowing.
        QTest::newRow("a row of 256") << edited("[4,14,", "[256,14,");
        QTest::newRow("a negative row") << edited("[4,14,", "[-4,14,");
        QTest::newRow("a fraction") << edited("[4,14,", "[4.5,14,");
        QTest::newRow("a row as text") << edited("[4,14,", "[\"4\",14,");
        // 132 is 128 + 4: the arrow's first row with bit 7 set.
        QTest::newRow("the 5 x 10 flag in row 0") << edited("[4,14,", "[132,14,");
        QTest::newRow("a path that is no text") << edited("\"path\":\"\"", "\"path\":7");
        QTest::newRow("no time") << edited("\"time\"", "\"when\"");
    }
    void aDamagedRecordIsRefused() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!DecodeRecovery(bytes));
    }

    // A set keeps all eight slots (bits 5 to 7, bit 7 of row 0 included, as a set file may
    // bring them) and the slot that was selected.
    void aSetRecordReadsBackAsWritten() {
        TCharacterSet set;
        set.mode = FontMode::Font5x10;
        // Slot n gets its dots in row n (slot 2 in row 2), so slots or rows read back in another
        // order would not compare equal.
        for (int slot = 0; slot < kSetSlots; ++slot) set.patterns[slot][slot] = 0x11;
        set.patterns[6][0] = 0x80;
        const QDateTime time(QDate(2024, 5, 1), QTime(14, 3, 7, 250), Qt::UTC);
        // Slot 2 differs from a default of 0 and lies within the slots that 5 x 10 mode shows.
        const RecoveryRecord written =
            SetRecord(set, 2, QStringLiteral("/sets/icons.lcdset"), time);
        const std::optional<RecoveryRecord> read = DecodeRecovery(EncodeRecovery(written));
        QVERIFY(read);
        QCOMPARE(Only(*read).kind, &SetDocument::kKind);
        const std::unique_ptr<SetDocument> restored = Restored<SetDocument>(Only(*read));
        QCOMPARE(restored->Value(), set);
        QCOMPARE(restored->SelectedSlot(), 2);
        // Restored work is still unsaved, so the document must come back marked.
        QVERIFY(restored->IsModified());
        QCOMPARE(Only(*read).path, QStringLiteral("/sets/icons.lcdset"));
        // A character's record holds no set.
        QCOMPARE(Only(*DecodeRecovery(EncodeRecovery(Record(QString(), time)))).kind,
                 &CharDocument::kKind);
    }

    void aDamagedSetRecordIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        TCharacterSet set;
        set.mode = FontMode::Font5x10;
        // Slot 0 stays empty, so the list of slots begins with eleven zeros, which the edits below
        // search for.
        set.patterns[1] = kArrow;
        const QByteArray good =
            EncodeRecovery(SetRecord(set, 3, QString(), QDateTime::currentDateTimeUtc()));
        // The unspoiled record must decode, or the refusals below would prove nothing.
        QVERIFY(DecodeRecovery(good));
        auto edited = [&](const char* from, const char* to) {
            QByteArray b = good;
            if (!b.contains(from)) qFatal("no %s in %s", from, good.constData());
            return b.replace(from, to);
        };
        // Cuts out the first slot with its comma, leaving seven of the eight.
        QTest::newRow("seven slots")
            << edited("\"slots\":[[0,0,0,0,0,0,0,0,0,0,0],", "\"slots\":[");
        QTest::newRow("slots that are no list") << edited("\"slots\":", "\"slots\":7,\"x\":");
        // replace changes each match, so the seven empty slots lose a row and the arrow's slot
        // keeps its eleven.
        QTest::newRow("a slot of ten rows")
            << edited("[0,0,0,0,0,0,0,0,0,0,0]", "[0,0,0,0,0,0,0,0,0,0]");
        QTest::newRow("a row of 256")
            << edited("[0,0,0,0,0,0,0,0,0,0,0]", "[256,0,0,0,0,0,0,0,0,0,0]");
        QTest::newRow("no selected slot") << edited("\"selected\"", "\"chosen\"");
        // In 5 x 10 mode slot 3 is the last that can be selected, so 4 is the first value refused.
        QTest::newRow("a selected slot 5 x 10 mode hides")
            << edited("\"selected\":3", "\"selected\":4");
        QTest::newRow("a selected slot as text") << edited("\"selected\":3", "\"selected\":\"3\"");
    }
    void aDamagedSetRecordIsRefused() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!DecodeRecovery(bytes));
    }

    void theFolderIsUnderTheStateFolder() {
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", "/somewhere/state");
        // The two folders after the state folder are the organization and application names set in
        // main.
        QCOMPARE(RecoveryStore::DefaultFolder(),
                 QStringLiteral("/somewhere/state/VarnelloInc/Pixmora/recovery"));
        qputenv("XDG_STATE_HOME", "relative/state");  // not absolute: the default
        QCOMPARE(RecoveryStore::DefaultFolder(),
                 QDir::homePath() + QStringLiteral("/.local/state/VarnelloInc/Pixmora/recovery"));
        qputenv("XDG_STATE_HOME", saved);
    }

    // While the document is modified, one single-shot second; the file then holds the state.
    void aModifiedDocumentIsWrittenWithinASecond() {
        CharDocument doc;
        RecoveryStore store(folder());
        store.Watch({&doc});
        doc.SetMode(FontMode::Font5x10);  // no edit: nothing to keep
        QVERIFY(!store.IsWritePending());
        doc.Load(kArrow, FontMode::Font5x10, dir_->filePath("arrow.LCD"));
        // Lights bit 0 of the arrow's empty row 7, which is why 0x01 is expected there below.
        doc.PressDot(7, 0, false);
        doc.EndStroke();
        QVERIFY(store.IsWritePending());
        // Found as a child object of the store. Its settings are checked instead of waiting for it
        // to fire.
        const auto* timer = store.findChild<QTimer*>();
        QVERIFY(timer);
        QVERIFY(timer->isSingleShot());
        QVERIFY(timer->interval() <= 1000);

        // A millisecond of slack on each side keeps rounding of the recorded time from failing the
        // comparison.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        store.WriteNow();
        const QDateTime after = QDateTime::currentDateTimeUtc().addMSecs(1);
        QVERIFY(!store.IsWritePending());
        const std::optional<RecoveryRecord> kept = DecodeRecovery(ReadFile(store.SessionFile()));
        QVERIFY(kept);
        TCharPattern expected = kArrow;
        expected[7] = 0x01;
        QCOMPARE(Restored<CharDocument>(Only(*kept))->Pattern(), expected);
        QCOMPARE(Restored<CharDocument>(Only(*kept))->Mode(), FontMode::Font5x10);
        QCOMPARE(Only(*kept).path, dir_->filePath("arrow.LCD"));
        QVERIFY(kept->time >= before && kept->time <= after);

        // Unlike the mode change at the start, this one schedules a write, because the document is
        // modified by now.
        doc.SetMode(FontMode::Font5x7);  // the mode is kept too
        QVERIFY(store.IsWritePending());
        store.WriteNow();
        QCOMPARE(
            Restored<CharDocument>(Only(*DecodeRecovery(ReadFile(store.SessionFile()))))->Mode(),
            FontMode::Font5x7);
    }

    // A set is kept while it is modified, whichever slot holds the change, with its order.
    void aModifiedSetIsKeptAndGoesWhenSaved() {
        SetDocument set;
        RecoveryStore store(folder());
        store.Watch({&set});
        set.Load(TCharacterSet{}, dir_->filePath("icons.lcdset"));
        QVERIFY(!store.IsWritePending());
        // Bit 4 of row 0 is the value 0x10 looked for below.
        set.Slot(5)->ToggleDot(0, 4);
        set.Select(3);
        QVERIFY(store.IsWritePending());
        store.WriteNow();
        std::optional<RecoveryRecord> kept = DecodeRecovery(ReadFile(store.SessionFile()));
        QVERIFY(kept);
        QCOMPARE(Restored<SetDocument>(Only(*kept))->Value().patterns[5][0], std::uint8_t(0x10));
        QCOMPARE(Restored<SetDocument>(Only(*kept))->SelectedSlot(), 3);
        QCOMPARE(Only(*kept).path, dir_->filePath("icons.lcdset"));
        // The changed slot moves to the front, so its 0x10 is now expected in slot 0.
        QVERIFY(set.MoveSlot(5, 0));
        store.WriteNow();
        kept = DecodeRecovery(ReadFile(store.SessionFile()));
        QCOMPARE(Restored<SetDocument>(Only(*kept))->Value().patterns[0][0], std::uint8_t(0x10));
        // Saving removes the file at once, with no WriteNow in between.
        set.MarkSaved(dir_->filePath("icons.lcdset"));
        QVERIFY(!QFile::exists(store.SessionFile()));
        // Watching a character again: the set's changes are no longer its concern.
        CharDocument doc;
        // Watch replaces the documents watched before instead of adding to them.
        store.Watch({&doc});
        set.Slot(1)->Apply(PatternEdit::Fill);
        QVERIFY(!store.IsWritePending());
    }

    // Whenever the document stops being modified, and when the program ends normally.
    void theFileGoesWhenNothingIsUnsaved_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("saved") << "save";
        QTest::newRow("undone back to the saved state") << "undo";
        QTest::newRow("another file opened") << "open";
        QTest::newRow("a new document") << "new";
        QTest::newRow("the program ends") << "end";
    }
    // The store is held by pointer so that the "end" row can destroy it, and the file name is
    // copied first because it is needed after that.
    void theFileGoesWhenNothingIsUnsaved() {
        QFETCH(QString, how);
        CharDocument doc;
        auto store = std::make_unique<RecoveryStore>(folder());
        store->Watch({&doc});
        doc.Apply(PatternEdit::Fill);
        store->WriteNow();
        const QString file = store->SessionFile();
        QVERIFY(QFile::exists(file));
        if (how == "save") doc.MarkSaved(dir_->filePath("full.LCD"));
        // One undo is enough: the Fill is the one step since the clean state.
        if (how == "undo") doc.History()->undo();
        if (how == "open") doc.Load(kArrow, FontMode::Font5x7, dir_->filePath("arrow.LCD"));
        if (how == "new") doc.MakeUntitled();
        if (how == "end") store.reset();
        QVERIFY(!QFile::exists(file));
        // The lock stays for as long as the copy runs.
        const QString lock = QFileInfo(file).completeBaseName() + QStringLiteral(".lock");
        // While the store lives its lock is the one file left; once it is destroyed the lock must
        // be gone as well.
        QCOMPARE(Entries(folder()), store ? QStringList{lock} : QStringList{});
        if (store) QVERIFY(!store->IsWritePending());
    }

    void aFileThatCannotBeWrittenIsNoFailureOfTheEdit() {
        // A plain file where a folder is needed makes the write fail for any user, root included,
        // which folder permissions would not.
        WriteFile(dir_->filePath("plain"), "a file, not a folder");
        CharDocument doc;
        RecoveryStore store(dir_->filePath("plain/recovery"));
        store.Watch({&doc});
        doc.Apply(PatternEdit::Fill);
        // Covers one warning, and fails the test if none comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("recovery file could not be"));
        store.WriteNow();
        store.WriteNow();  // said once
        QVERIFY(!QFile::exists(store.SessionFile()));
        QCOMPARE(doc.Pattern()[0], std::uint8_t{0x1F});
    }

    void aFileLeftByACopyThatIsGoneIsOffered() {
        QDir().mkpath(folder());
        // No lock stands beside this file, so it counts as left by a copy that is gone.
        const QString file = QDir(folder()).filePath("4242-1.recovery");
        const QDateTime time(QDate(2024, 5, 1), QTime(14, 3), Qt::UTC);
        WriteFile(file, EncodeRecovery(Record("/chars/left.LCD", time)));
        RecoveryStore store(folder());
        std::optional<RecoveryStore::Orphan> orphan = store.TakeOrphan();
        QVERIFY(orphan);
        QCOMPARE(orphan->file, file);
        QCOMPARE(Restored<CharDocument>(Only(orphan->record))->Pattern(), kArrow);
        QCOMPARE(Only(orphan->record).path, QStringLiteral("/chars/left.LCD"));
        QCOMPARE(orphan->record.time, time);
        // Held while it is offered: another starting copy does not offer it too.
        RecoveryStore other(folder());
        QVERIFY(!other.TakeOrphan());
        store.Remove(*orphan);
        // Both stores are still alive, so the empty folder also requires that a store which has
        // written nothing leaves no file or lock.
        QCOMPARE(Entries(folder()), QStringList{});
        QVERIFY(!other.TakeOrphan());
    }

    void theNewestOfSeveralIsOfferedFirstAndTheOthersStay() {
        QDir().mkpath(folder());
        const QDateTime older(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);
        WriteFile(QDir(folder()).filePath("1-1.recovery"), EncodeRecovery(Record("/a", older)));
        WriteFile(QDir(folder()).filePath("2-2.recovery"),
                  EncodeRecovery(Record("/b", older.addSecs(60))));
        RecoveryStore store(folder());
        std::optional<RecoveryStore::Orphan> first = store.TakeOrphan();
        QVERIFY(first);
        QCOMPARE(Only(first->record).path, QStringLiteral("/b"));
        // The first must be removed before the next call can come to the older one.
        store.Remove(*first);
        std::optional<RecoveryStore::Orphan> second = store.TakeOrphan();
        QVERIFY(second);
        QCOMPARE(Only(second->record).path, QStringLiteral("/a"));
    }

    void aDamagedFileIsRemovedWithoutBeingOffered() {
        QDir().mkpath(folder());
        WriteFile(QDir(folder()).filePath("7-7.recovery"), "{\"format\":");
        RecoveryStore store(folder());
        // The one call both refuses the file and deletes it, as the empty folder shows.
        QVERIFY(!store.TakeOrphan());
        QCOMPARE(Entries(folder()), QStringList{});
    }

    // Another store of this process stands for a copy that is still running.
    void theFileOfARunningCopyIsNeverTaken() {
        CharDocument doc;
        RecoveryStore running(folder());
        running.Watch({&doc});
        doc.Apply(PatternEdit::Fill);
        // Without this write there would be no file to be tempted by, and the test would pass for
        // nothing.
        running.WriteNow();
        RecoveryStore starting(folder());
        QVERIFY(!starting.TakeOrphan());
        QVERIFY(!running.TakeOrphan());  // nor its own
        QVERIFY(QFile::exists(running.SessionFile()));
    }

    // Windows made in one millisecond still keep a file each, and one going leaves the other.
    void twoStoresOfOneProcessKeepTwoFiles() {
        CharDocument a, b;
        auto first = std::make_unique<RecoveryStore>(folder());
        RecoveryStore second(folder());
        // Both stores share one process id, so the names need something more to differ.
        QVERIFY(first->SessionFile() != second.SessionFile());
        first->Watch({&a});
        second.Watch({&b});
        a.Apply(PatternEdit::Fill);
        b.Apply(PatternEdit::Invert);
        first->WriteNow();
        second.WriteNow();
        QVERIFY(QFile::exists(first->SessionFile()));
        first.reset();
        QVERIFY(QFile::exists(second.SessionFile()));
        const std::optional<RecoveryRecord> kept = DecodeRecovery(ReadFile(second.SessionFile()));
        // Inverting an empty row gives ~0x00 & 0x1F, which is 0x1F.
        QCOMPARE(Restored<CharDocument>(Only(*kept))->Pattern()[0], std::uint8_t{0x1F});
    }

    void theFileOfAKilledCopyIsOfferedOnceItIsGone() {
        QProcess child;
        // Passes the child's error output on to the test's own, while its standard output stays
        // readable here.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--child", folder()});
        QVERIFY(child.waitForStarted());
        // Twenty seconds is the limit, not the wait: this returns as soon as output arrives, and
        // the file has been written by then.
        QVERIFY(child.waitForReadyRead(20000));
        QCOMPARE(child.readLine(), QByteArray("written\n"));
        RecoveryStore store(folder());
        QVERIFY(!store.TakeOrphan());  // it is still running
        child.kill();                  // SIGKILL: no chance to clean up
        // Waiting also collects the dead process. Until then its process id still exists and it
        // could pass for a running copy.
        QVERIFY(child.waitForFinished());
        std::optional<RecoveryStore::Orphan> orphan = store.TakeOrphan();
        QVERIFY(orphan);
        QCOMPARE(Only(orphan->record).path, QStringLiteral("/chars/child.LCD"));
        TCharPattern inverted = kArrow;
        // The child's Invert worked out by hand: row 0 goes from 0x04 to 0x1B. The mask is needed
        // because ~ works on an int and sets the bits above the five dots.
        for (auto& row : inverted) row = static_cast<std::uint8_t>(~row & 0x1F);
        QCOMPARE(Restored<CharDocument>(Only(orphan->record))->Pattern(), inverted);
        QCOMPARE(Restored<CharDocument>(Only(orphan->record))->Mode(), FontMode::Font5x10);
        store.Remove(*orphan);
        QCOMPARE(Entries(folder()), QStringList{});
    }
};

// Written out instead of using a QTEST macro because the child run must branch off before the
// tests start. The names are set for both runs, and DefaultFolder builds its path from them.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VarnelloInc"));
    QCoreApplication::setApplicationName(QStringLiteral("Pixmora"));
    // Checked before qExec, which would take --child for an unknown test option.
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return RunChild(QString::fromLocal8Bit(argv[2]));
    RecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_recovery.moc"
