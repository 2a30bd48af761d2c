// TRegistry over the file store: keys opened with and without creating them, names
// without regard to case, the registry class's error texts, refused writes, a file
// that cannot be read (reported once, kept aside, readable values kept), and a file
// changed by someone else.
#include <sys/stat.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ErrorCapture.h"
#include "FileReplacements.h"
#include "RegDump.h"
#include "RegFile.h"
#include "Registry.h"

using namespace platform;

namespace {

// Paths given to the registry class leave out the root key, which the store adds in the file.
// Without a leading backslash a path is relative to the open key, so this works as it stands only
// while no key is open or from a fresh TRegistry.
const QString kMain = QStringLiteral("Software\\VarnelloInc\\Pixmora\\Main");
const QString kMainSection =
    QStringLiteral("[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]");

QByteArray readAll(const QString& path) {
    QFile f(path);
    // The marker keeps a file that is gone from comparing equal to an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed check here marks the test as failed but returns only from this helper, so the
    // caller goes on with its next line.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray mainFile(const QStringList& values) {
    return (QStringList{"Windows Registry Editor Version 5.00", "", kMainSection} + values)
               .join(QStringLiteral("\r\n"))
               .toUtf8() +
           "\r\n";
}

// What a call throws, or "no error".
template <typename F>
QString errorOf(F&& call) {
    // Only the registry class's exception is turned into text. Any other exception passes through
    // and fails the test, so an unexpected kind of error cannot hide here.
    try {
        call();
    } catch (const ERegistryException& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("no error");
}

QString fileDump(const QString& path) {
    // A file that cannot be read whole gives a "bad line" text instead of a dump, so a comparison
    // with a dump also proves that the store wrote a fully readable file.
    const RegParseResult r = ParseRegFile(readAll(path));
    return r.ok() ? regDump(r.document) : QStringLiteral("bad line %1").arg(r.badLine);
}

}  // namespace

// The tests drive TRegistry, which keeps the open key and a pending group of writes, on top of a
// RegistryStore bound to one file. Two TRegistry objects on one store act like two users within
// the program; a second store on the same path plays another run or another copy. Results are
// checked through the class and in the file itself.
class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void init();
    void openingWithoutCreateLeavesNoKeyAndNoFile();
    void createMakesKeyWithParentsAndKeepsItEmpty();
    void namesIgnoreCaseAndKeepFirstSpelling();
    void valuesReadBackWithTheirTypes();
    void readIntegerErrors_data();
    void readIntegerErrors();
    void readStringAndBinaryFollowTheClass();
    void readingWithoutOpenKeyFails();
    void relativeKeysFollowTheOpenKey();
    void refusedWriteRaisesSetDataError();
    void fullDiskKeepsTheOldFile();
    void badFileIsReportedOnceKeptAsideAndReadInPart();
    void secondBadFileGoesToNumberedName();
    void writeThatChangesNothingLeavesFileAlone();
    void fileTurnsUtf16OnlyForWhatAsciiCannotCarry();
    void groupReachesTheFileAsOnePiece();
    void groupsOfTwoCopiesNeverMix();
    void groupThatFailsStoresNothing_data();
    void groupThatFailsStoresNothing();
    void refusedFileIsReportedOnceAndLeftAlone_data();
    void refusedFileIsReportedOnceAndLeftAlone();
    void changesByAnotherWriterAreSeen();
    void defaultStoreLivesInConfigFolder();

private:
    // Replacing or destroying the object deletes the folder with everything the test left in it.
    std::unique_ptr<QTemporaryDir> dir_;
    // The settings file inside dir_. Neither it nor its folder exists when a test starts.
    QString path_;
};

void TestRegistry::init() {
    // init runs before every test function and every data row, so each starts with an empty
    // folder. Tests that prepare a file of their own must first create the VarnelloInc folder with
    // mkpath, while the others check that the store does it.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath("VarnelloInc/Pixmora.reg");
}

void TestRegistry::openingWithoutCreateLeavesNoKeyAndNoFile() {
    // Merely looking for settings must not leave traces: neither the file nor its folder may
    // appear after a failed open and a query.
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(!reg.OpenKey(kMain, false));
    QVERIFY(!reg.KeyExists(kMain));
    QVERIFY(!QFileInfo::exists(path_));
    QVERIFY(!QFileInfo::exists(dir_->filePath("VarnelloInc")));
}

void TestRegistry::createMakesKeyWithParentsAndKeepsItEmpty() {
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(reg.OpenKey(kMain, true));
    QCOMPARE(reg.CurrentPath(), kMain);
    // The parents exist although the file below holds just one section: they follow from the path
    // of Main. Tips shares the same parent but was not created.
    QVERIFY(reg.KeyExists("\\Software\\VarnelloInc"));
    QVERIFY(reg.KeyExists("\\Software\\VarnelloInc\\Pixmora"));
    QVERIFY(!reg.KeyExists("\\Software\\VarnelloInc\\Pixmora\\Tips"));
    QVERIFY(!reg.KeyExists("Software"));  // relative to the open key
    QCOMPARE(readAll(path_),
             "Windows Registry Editor Version 5.00\r\n\r\n" + kMainSection.toUtf8() + "\r\n\r\n");
    // A fresh store (a new run of the program) finds the empty key.
    RegistryStore again(path_);
    TRegistry reg2(&again);
    // Opening without create succeeds only because the empty key was saved as a section of its
    // own.
    QVERIFY(reg2.OpenKey(kMain, false));
    QVERIFY(!reg2.ValueExists("Top"));
    // The lock file next to the settings file is gone once the writing is done.
    QVERIFY(!QFileInfo::exists(path_ + ".lock"));
}

void TestRegistry::namesIgnoreCaseAndKeepFirstSpelling() {
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(reg.OpenKey(kMain, true));
    reg.WriteInteger("Top", 1);
    // Both objects share one store, so the value written through the first is visible to the
    // second at once.
    TRegistry other(&store);
    QVERIFY(other.OpenKey("SOFTWARE\\varnelloinc\\PIXMORA\\main", false));
    QCOMPARE(other.ReadInteger("TOP"), 1);
    other.WriteInteger("tOp", 2);
    // The new key takes over the spelling of the parents already stored, and only its last part,
    // tips, is stored as given here. In the same way the write to "tOp" changed the data and left
    // the name "Top".
    QVERIFY(reg.OpenKey("\\software\\varnelloinc\\pixmora\\tips", true));
    QCOMPARE(fileDump(path_),
             "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\n"
             "Top=4:02000000\n"
             "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\tips]");
}

void TestRegistry::valuesReadBackWithTheirTypes() {
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(reg.OpenKey(kMain, true));
    // A negative number is stored as its 32-bit pattern: -100 becomes ffffff9c and must come back
    // with its sign.
    reg.WriteInteger("Top", -100);
    reg.WriteString("Name", QStringLiteral("Gr\u00fc\u00dfe \"x\""));
    reg.WriteString("One", "1");
    reg.WriteBinaryData("Blob", QByteArray::fromHex("00ff10"));
    QCOMPARE(reg.ReadInteger("Top"), -100);
    QCOMPARE(reg.ReadString("Name"), QStringLiteral("Gr\u00fc\u00dfe \"x\""));
    QCOMPARE(reg.ReadBinaryData("Blob"), QByteArray::fromHex("00ff10"));
    // Two 16-bit units, the digit and the terminator, make four bytes. The rows of
    // readIntegerErrors_data depend on this length.
    QCOMPARE(store.ReadValue(kMain, "One")->data.size(), 4);  // UTF-16 with its NUL
    // The text outside ASCII makes the file UTF-16, which regedit reads back unchanged.
    const QByteArray file = readAll(path_);
    QVERIFY(file.startsWith("\xff\xfe"));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(file.constData() + 2),
                                            (file.size() - 2) / 2);
    QVERIFY2(text.contains("\"Top\"=dword:ffffff9c\r\n"), qPrintable(text));
    QVERIFY2(text.contains("\"One\"=\"1\"\r\n"), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"Name\"=\"Gr\u00fc\u00dfe \\\"x\\\"\"\r\n")),
             qPrintable(text));
    // DeleteValue reports whether there was anything to delete, so the second call gives false
    // without throwing.
    QVERIFY(reg.DeleteValue("one"));
    QVERIFY(!reg.DeleteValue("One"));
    QVERIFY(!reg.ValueExists("One"));
}

void TestRegistry::readIntegerErrors_data() {
    // The rows show that size is judged before type. More than four bytes does not fit an integer
    // and gives "Failed to get data", the same text as for a missing value, whatever the type.
    // With four bytes or fewer the type counts, and anything but a dword gives "Invalid data
    // type".
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("result");
    QTest::newRow("dword") << R"("Top"=dword:000000c8)"
                           << "200";
    QTest::newRow("negative dword") << R"("Top"=dword:ffffffff)"
                                    << "-1";
    QTest::newRow("missing") << R"("Other"=dword:1)"
                             << "Failed to get data for 'Top'";
    // With its terminator the text "1" has exactly four bytes and passes the size check, so its
    // type is what is wrong. The text "12" in the next row has six and already fails on size.
    QTest::newRow("text of 4 bytes") << R"("Top"="1")"
                                     << "Invalid data type for 'Top'";
    QTest::newRow("text of 6 bytes") << R"("Top"="12")"
                                     << "Failed to get data for 'Top'";
    QTest::newRow("binary of 8 bytes") << R"("Top"=hex:01,02,03,04,05,06,07,08)"
                                       << "Failed to get data for 'Top'";
    QTest::newRow("binary of 4 bytes") << R"("Top"=hex:c8,00,00,00)"
                                       << "Invalid data type for 'Top'";
    QTest::newRow("binary of 2 bytes") << R"("Top"=hex:01,02)"
                                       << "Invalid data type for 'Top'";
    QTest::newRow("qword") << R"("Top"=hex(b):01,00,00,00,00,00,00,00)"
                           << "Failed to get data for 'Top'";
    // Type 5 has the right length but is refused. It is not converted by swapping its bytes.
    QTest::newRow("big-endian dword") << R"("Top"=hex(5):00,00,00,01)"
                                      << "Invalid data type for 'Top'";
    QTest::newRow("dword of 5 bytes") << R"("Top"=hex(4):01,00,00,00,00)"
                                      << "Failed to get data for 'Top'";
    // The missing high bytes count as zero: 01,ff is 0x0000ff01, which is 65281. The value is not
    // sign-extended from its last byte, and a dword without bytes therefore gives 0.
    QTest::newRow("dword of 2 bytes: zero-extended") << R"("Top"=hex(4):01,ff)"
                                                     << "65281";
    QTest::newRow("dword of 0 bytes") << R"("Top"=hex(4):)"
                                      << "0";
}

void TestRegistry::readIntegerErrors() {
    QFETCH(QString, line);
    QFETCH(QString, result);
    // writeAll does not create folders, so the one for the settings file has to be made first.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    writeAll(path_, mainFile({line}));
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(reg.OpenKey(kMain, false));
    QString got;
    // got is filled only if the read returns, so the row's result is compared with the number or
    // with the error text, whichever came out.
    const QString error = errorOf([&] { got = QString::number(reg.ReadInteger("Top")); });
    QCOMPARE(error == "no error" ? got : error, result);
}

void TestRegistry::readStringAndBinaryFollowTheClass() {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Nul is a text with a zero unit in the middle, which cannot be written between quotes. It is
    // given as hex to show that reading stops at the first zero.
    writeAll(path_, mainFile({R"("Top"=dword:1)", R"("Text"="abc")",
                              R"("Expand"=hex(2):25,00,41,00,00,00)",
                              R"("Nul"=hex(1):61,00,00,00,62,00,00,00)", R"("Blob"=hex:01)",
                              R"("Multi"=hex(7):61,00,00,00,00,00)"}));
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(reg.OpenKey(kMain, false));
    // A missing value is no error for texts and binary data: they come back empty, whereas
    // ReadInteger throws. A value of the wrong type throws in all three.
    QCOMPARE(reg.ReadString("Missing"), QString());
    QCOMPARE(reg.ReadString("Text"), "abc");
    // The percent sign comes back as stored: ReadString does not replace environment variables in
    // an expandable text.
    QCOMPARE(reg.ReadString("Expand"), "%A");
    QCOMPARE(reg.ReadString("Nul"), "a");
    QCOMPARE(errorOf([&] { reg.ReadString("Top"); }), "Invalid data type for 'Top'");
    QCOMPARE(errorOf([&] { reg.ReadString("Blob"); }), "Invalid data type for 'Blob'");
    QCOMPARE(reg.ReadBinaryData("Missing"), QByteArray());
    QCOMPARE(reg.ReadBinaryData("Blob"), QByteArray("\x01"));
    // ReadBinaryData accepts a list and returns its raw bytes with all zeros. The length 6 is
    // needed because the literal would otherwise end at its first zero byte. Plain text and dword
    // are refused.
    QCOMPARE(reg.ReadBinaryData("Multi"), QByteArray("a\0\0\0\0\0", 6));
    QCOMPARE(errorOf([&] { reg.ReadBinaryData("Text"); }), "Invalid data type for 'Text'");
    QCOMPARE(errorOf([&] { reg.ReadBinaryData("Top"); }), "Invalid data type for 'Top'");
}

void TestRegistry::readingWithoutOpenKeyFails() {
    RegistryStore store(path_);
    TRegistry reg(&store);
    // A failed open does not throw, so the caller notices only at the first read or write. With no
    // key open, the write fails too and does not create a file on the way.
    QVERIFY(!reg.OpenKey(kMain, false));
    QCOMPARE(errorOf([&] { reg.ReadInteger("Top"); }), "Failed to get data for 'Top'");
    QCOMPARE(errorOf([&] { reg.WriteInteger("Top", 1); }), "Failed to set data for 'Top'");
    QVERIFY(!QFileInfo::exists(path_));
}

void TestRegistry::relativeKeysFollowTheOpenKey() {
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(reg.OpenKey("Software\\VarnelloInc", true));
    // Without a leading backslash the path continues from the open key, so the two calls together
    // arrive at kMain. With a backslash it starts at the root, as in the KeyExists call below.
    QVERIFY(reg.OpenKey("Pixmora\\Main", true));
    QCOMPARE(reg.CurrentPath(), kMain);
    QVERIFY(reg.KeyExists("\\Software\\VarnelloInc"));
    QVERIFY(!reg.OpenKey("Nothing", false));
    QCOMPARE(reg.CurrentPath(), kMain);  // a failed open keeps the open key
    QVERIFY(reg.OpenKey("\\Software\\VarnelloInc\\Pixmora\\Tips", true));
    QCOMPARE(reg.CurrentPath(), "Software\\VarnelloInc\\Pixmora\\Tips");
}

// As at shutdown: the key is opened without looking at the result, then written.
void TestRegistry::refusedWriteRaisesSetDataError() {
    // A regular file in the folder's place stops the store for every user. Taking away write
    // permission would not stop root.
    writeAll(dir_->filePath("VarnelloInc"), "a regular file where the folder belongs");
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(!reg.OpenKey(kMain, true));
    QCOMPARE(errorOf([&] { reg.WriteInteger("Top", 1); }), "Failed to set data for 'Top'");
    // At store level a refused write is a false result. TRegistry turns it into the exception with
    // the value's name.
    QVERIFY(!store.WriteValue(kMain, "Top", {RegType::Dword, QByteArray(4, '\0')}));
    // Names that the file cannot carry are refused too.
    QDir().remove(dir_->filePath("VarnelloInc"));
    // With the obstacle gone, the same registry object can create the key. It has not locked
    // itself into a failed state.
    QVERIFY(reg.OpenKey(kMain, true));
    // The file format holds one value per line, so a name with a line break could not be read
    // back. A write with such a name throws, while opening such a key only returns false.
    QCOMPARE(errorOf([&] { reg.WriteInteger("Two\nLines", 1); }),
             "Failed to set data for 'Two\nLines'");
    QVERIFY(!reg.OpenKey("Bad\nKey", true));
}

void TestRegistry::fullDiskKeepsTheOldFile() {
    const QString mount = dir_->filePath("VarnelloInc");
    QDir().mkpath(mount);
    // A small file system mounted over the folder gives a disk that really fills up. Where
    // mounting is not allowed the test is skipped and does not fail.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mount}) != 0)
        QSKIP("cannot mount a small tmpfs here (needs root with CAP_SYS_ADMIN)");
    // The guard also runs when a failed check returns early. The inner block ends the store and
    // the registry before the file system under them is taken away.
    auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mount}); });
    {
        RegistryStore store(path_);
        TRegistry reg(&store);
        QVERIFY(reg.OpenKey(kMain, true));
        reg.WriteInteger("Top", 200);
        const QByteArray before = readAll(path_);
        // Written as hex, 100000 bytes need about 300000 characters, far more than the 64 KiB
        // available, so saving must fail partway.
        QCOMPARE(errorOf([&] { reg.WriteBinaryData("Blob", QByteArray(100000, 'x')); }),
                 "Failed to set data for 'Blob'");
        // The old file must be intact byte for byte, and the value must be absent from memory as
        // well, or the program would show something that was not stored. The folder listing,
        // hidden files included, shows that no half-written file stays behind.
        QCOMPARE(readAll(path_), before);
        QCOMPARE(reg.ReadInteger("Top"), 200);
        QVERIFY(!reg.ValueExists("Blob"));
        QCOMPARE(QDir(mount).entryList(QDir::Files | QDir::Hidden), QStringList{"Pixmora.reg"});
    }
}

void TestRegistry::badFileIsReportedOnceKeptAsideAndReadInPart() {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const QByteArray bad =
        mainFile({R"("Top"=dword:000000c8)", "this line is broken", R"("Left"=dword:00000064)"});
    writeAll(path_, bad);
    // The capture has to exist before the first access to the bad file, since the message is shown
    // while reading.
    ErrorCapture errors;
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(reg.OpenKey(kMain, false));
    QCOMPARE(reg.ReadInteger("Top"), 200);
    QCOMPARE(reg.ReadInteger("Left"), 100);
    // One open and two reads lead to one message. It names the file, the bad line and the place
    // where the copy will be kept, although that copy is made only when something is written.
    QCOMPARE(errors.shown.size(), 1);
    const QString shown = errors.shown.first();
    QVERIFY2(shown.contains(QDir::toNativeSeparators(path_)) && shown.contains("line 5") &&
                 shown.contains(path_ + ".bad"),
             qPrintable(shown));
    QCOMPARE(readAll(path_), bad);  // reading never rewrites

    // The first real change saves the bad file as .bad and then writes a new one from the readable
    // values. Left survives without being written again. 300 is 0x12c, stored as 2c010000.
    reg.WriteInteger("Top", 300);
    QCOMPARE(errors.shown.size(), 1);
    QCOMPARE(readAll(path_ + ".bad"), bad);
    QCOMPARE(fileDump(path_),
             "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\n"
             "Top=4:2c010000\nLeft=4:64000000");

    // Another store object (another run) reports the same file once as well.
    writeAll(path_, bad);
    ErrorCapture again;
    RegistryStore store2(path_);
    TRegistry reg2(&store2);
    QVERIFY(reg2.OpenKey(kMain, true));  // the key exists: nothing to write
    reg2.WriteInteger("Left", 100);      // no change: the file stays as it is
    QCOMPARE(readAll(path_), bad);
    QCOMPARE(again.shown.size(), 1);
    // The name .bad is still taken by the first copy, so the message announces .bad.1. No copy is
    // made in this part, because nothing was changed.
    QVERIFY2(again.shown.first().contains(path_ + ".bad.1"), qPrintable(again.shown.first()));
}

void TestRegistry::secondBadFileGoesToNumberedName() {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    ErrorCapture errors;
    RegistryStore store(path_);
    TRegistry reg(&store);
    const QByteArray bad1 = mainFile({"broken one"});
    const QByteArray bad2 = mainFile({"broken two"});
    writeAll(path_, bad1);
    // The section line of the bad file is readable, so the key exists and opening it writes
    // nothing. The copy to .bad comes with the WriteInteger below.
    QVERIFY(reg.OpenKey(kMain, true));
    reg.WriteInteger("Top", 1);
    // The file is replaced under a live store. The next write must notice this, report the new bad
    // file and keep it under a free name, without overwriting the first copy or working from old
    // data.
    writeAll(path_, bad2);
    reg.WriteInteger("Top", 2);
    QCOMPARE(errors.shown.size(), 2);
    QVERIFY2(errors.shown[1].contains("kept as \"" + path_ + ".bad.1\""),
             qPrintable(errors.shown[1]));
    QCOMPARE(readAll(path_ + ".bad"), bad1);
    QCOMPARE(readAll(path_ + ".bad.1"), bad2);
    QCOMPARE(reg.ReadInteger("Top"), 2);
    QCOMPARE(errors.shown.size(), 2);
    // A third one, met by a deletion, goes to the next free name.
    const QByteArray bad3 = mainFile({R"("Top"=dword:3)", "broken three"});
    writeAll(path_, bad3);
    // A deletion rewrites the file just like a write does, so the bad version has to be set aside
    // first here too. The key stays behind, now empty.
    QVERIFY(reg.DeleteValue("Top"));
    QCOMPARE(errors.shown.size(), 3);
    QVERIFY2(errors.shown[2].contains("kept as \"" + path_ + ".bad.2\""),
             qPrintable(errors.shown[2]));
    QCOMPARE(readAll(path_ + ".bad.2"), bad3);
    QCOMPARE(fileDump(path_), "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]");
}

// A regedit export in UTF-16 with comments stays as the user made it while the
// program only writes what it holds already; a real change keeps it UTF-16.
void TestRegistry::writeThatChangesNothingLeavesFileAlone() {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const QByteArray exported =
        utf16File("Windows Registry Editor Version 5.00\r\n\r\n; my settings\r\n" + kMainSection +
                  "\r\n\"Top\"=dword:000000c8\r\n\"Left\"=dword:00000064\r\n\r\n");
    writeAll(path_, exported);
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(reg.OpenKey(kMain, true));
    // The name differs in case and the value equals 0xc8, so nothing changes and the file is not
    // written. A rewrite would lose the user's comment line.
    reg.WriteInteger("TOP", 200);
    reg.WriteInteger("Left", 100);
    QCOMPARE(readAll(path_), exported);
    // Once the file is really rewritten, the comment is gone, since the document holds only keys
    // and values. The encoding is carried over, and 101 appears as 65.
    reg.WriteInteger("Left", 101);
    QCOMPARE(readAll(path_),
             utf16File("Windows Registry Editor Version 5.00\r\n\r\n" + kMainSection +
                       "\r\n\"Top\"=dword:000000c8\r\n\"Left\"=dword:00000065\r\n\r\n"));
}

// The program's own values keep a file of its own plain ASCII; a name outside ASCII
// turns it into UTF-16, which later writes keep.
void TestRegistry::fileTurnsUtf16OnlyForWhatAsciiCannotCarry() {
    RegistryStore store(path_);
    TRegistry reg(&store);
    QVERIFY(reg.OpenKey(kMain, true));
    reg.WriteInteger("Top", 200);
    reg.WriteInteger("Left", -5);
    // -5 becomes fffffffb. Comparing the whole file proves that there is no byte-order mark.
    QCOMPARE(readAll(path_), mainFile({R"("Top"=dword:000000c8)", R"("Left"=dword:fffffffb)", ""}));
    // The leading backslash is needed because Main is still open; without it the key would be made
    // below Main.
    QVERIFY(reg.OpenKey(QStringLiteral("\\Software\\Gr\u00f6\u00dfe"), true));
    reg.WriteInteger("Top", 1);
    QVERIFY(readAll(path_).startsWith("\xff\xfe"));
    QVERIFY(reg.OpenKey("\\" + kMain, false));
    // This change involves ASCII only, yet it rewrites a file that must stay UTF-16 for the other
    // key's sake. In the dump the new key stands first, as Gr sorts before VarnelloInc.
    reg.WriteInteger("Top", 201);
    const QByteArray file = readAll(path_);
    QVERIFY(file.startsWith("\xff\xfe"));
    QCOMPARE(fileDump(path_),
             QStringLiteral("[HKEY_CURRENT_USER\\Software\\Gr\u00f6\u00dfe]\nTop=4:01000000\n"
                            "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\n"
                            "Top=4:c9000000\nLeft=4:fbffffff"));
}

// The key and its values, as the main window stores them at close: one new version of
// the file, holding the values in the order they were written.
void TestRegistry::groupReachesTheFileAsOnePiece() {
    QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
    // take() gives the number of new file versions since the previous call. The folder has to
    // exist before the watching starts.
    FileReplacements versions(path_);
    QVERIFY(versions.watching());
    RegistryStore store(path_);
    TRegistry reg(&store);
    reg.BeginWrites();
    // Inside a group, creating the key is only noted: the call succeeds and values can be written
    // to it, but the disk stays untouched until CommitWrites.
    QVERIFY(reg.OpenKey(kMain, true));
    reg.WriteInteger("Top", 200);
    reg.WriteInteger("Left", 100);
    QCOMPARE(versions.take(), 0);
    QVERIFY(!QFileInfo::exists(path_));  // nothing before the commit
    reg.CommitWrites();
    // Creating the key and both values arrive as a single replacement, so another reader can never
    // find Top without Left.
    QCOMPARE(versions.take(), 1);
    QCOMPARE(readAll(path_), mainFile({R"("Top"=dword:000000c8)", R"("Left"=dword:00000064)", ""}));
    // The same values again: nothing to write.
    reg.BeginWrites();
    QVERIFY(reg.OpenKey("\\" + kMain, true));
    reg.WriteInteger("Top", 200);
    reg.WriteInteger("Left", 100);
    reg.CommitWrites();
    // A group is compared with what is stored as a whole, and one that changes nothing does not
    // replace the file.
    QCOMPARE(versions.take(), 0);
}

// Two copies of the program closing at the same time: whichever order their writes
// take, the file holds the Top and the Left of one of them.
void TestRegistry::groupsOfTwoCopiesNeverMix() {
    // Two stores on one path stand for two running copies. The reader shares the first store with
    // a, which also lets it show that a's pending values are not visible before their commit.
    RegistryStore first(path_), second(path_);
    TRegistry a(&first), b(&second), reader(&first);
    a.BeginWrites();
    QVERIFY(a.OpenKey(kMain, true));
    a.WriteInteger("Top", 1);
    b.BeginWrites();
    QVERIFY(b.OpenKey(kMain, true));
    b.WriteInteger("Top", 2);
    b.WriteInteger("Left", 2);
    b.CommitWrites();
    a.WriteInteger("Left", 1);
    QVERIFY(reader.OpenKey(kMain, false));
    QCOMPARE(reader.ReadInteger("Top"), 2);
    QCOMPARE(reader.ReadInteger("Left"), 2);
    // The first group began earlier but is committed last. It is applied complete to what the file
    // holds now, so 2,2 becomes 1,1. Writing Top at once and Left later would have left a mix.
    a.CommitWrites();
    QCOMPARE(reader.ReadInteger("Top"), 1);
    QCOMPARE(reader.ReadInteger("Left"), 1);
}

void TestRegistry::groupThatFailsStoresNothing_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("atWrite");   // what the second write throws
    QTest::addColumn<QString>("atCommit");  // what the commit throws
    // In a group the single writes succeed, because the disk is not touched yet. The failure shows
    // at the commit and names the first value of the group.
    QTest::newRow("the store cannot be written") << "folder is a file"
                                                 << "no error"
                                                 << "Failed to set data for 'Top'";
    // A bad name is refused at once and spoils the whole group. The commit after it throws nothing
    // and stores nothing, not even the Top that was accepted before.
    QTest::newRow("a name the file cannot carry") << "bad name"
                                                  << "Failed to set data for 'Two\nLines'"
                                                  << "no error";
    QTest::newRow("never committed") << "dropped"
                                     << "no error"
                                     << "no error";
}

void TestRegistry::groupThatFailsStoresNothing() {
    QFETCH(QString, fault);
    QFETCH(QString, atWrite);
    QFETCH(QString, atCommit);
    // file is whatever has to remain unchanged: the settings file, or in the first case the
    // regular file that blocks its folder.
    QString file = path_;
    if (fault == "folder is a file") {
        writeAll(dir_->filePath("VarnelloInc"), "a regular file where the folder belongs");
        file = dir_->filePath("VarnelloInc");
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
        writeAll(path_, mainFile({R"("Top"=dword:00000005)"}));
    }
    const QByteArray before = readAll(file);
    RegistryStore store(path_);
    {
        // The inner block ends the registry object before the checks. In the "dropped" case this
        // is what discards the group, since it is never committed.
        TRegistry reg(&store);
        reg.BeginWrites();
        reg.OpenKey("Software\\VarnelloInc\\Pixmora\\Tips", true);
        reg.WriteInteger("Top", 1);
        QCOMPARE(errorOf([&] { reg.WriteInteger(fault == "bad name" ? "Two\nLines" : "Left", 2); }),
                 atWrite);
        if (fault != "dropped") QCOMPARE(errorOf([&] { reg.CommitWrites(); }), atCommit);
    }
    QCOMPARE(readAll(file), before);
    // The group would also have created the key Tips, so its absence shows that creating a key is
    // undone together with the values.
    QVERIFY(!TRegistry(&store).KeyExists("Software\\VarnelloInc\\Pixmora\\Tips"));
}

// A file the store will not read is said once, with why and where, and then left as it
// is: reads find nothing, writes (single or grouped) neither fail nor touch it.
void TestRegistry::refusedFileIsReportedOnceAndLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("larger than 64 MiB") << "large"
                                        << "it is larger than 64 MiB";
    QTest::newRow("a folder in its place") << "folder"
                                           << "it is a folder, not a file";
    QTest::newRow("a pipe in its place") << "pipe"
                                         << "it is not a regular file";
}

void TestRegistry::refusedFileIsReportedOnceAndLeftAlone() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
    const QByteArray file = QFile::encodeName(path_);
    if (kind == "large") {
        // The content is valid, so only the size can be the reason for the refusal. The limit
        // itself is 64 MiB, and the file is made one byte longer.
        writeAll(path_, mainFile({R"("Top"=dword:00000005)"}));
        QCOMPARE(::truncate(file.constData(), 64 * 1024 * 1024 + 1), 0);  // a hole: no disk used
    }
    if (kind == "folder") QVERIFY(QDir().mkpath(path_ + "/inside"));
    // Opening a pipe for reading normally waits for a writer. If the store tried to read it like a
    // file, this row would hang instead of failing.
    if (kind == "pipe") QCOMPARE(::mkfifo(file.constData(), 0644), 0);
    struct stat before {};
    QCOMPARE(::stat(file.constData(), &before), 0);

    ErrorCapture errors;
    RegistryStore store(path_);
    TRegistry reg(&store);
    // This first access triggers the report. The later calls must stay silent, which the second
    // count of messages checks.
    QVERIFY(!reg.OpenKey(kMain, false));
    QCOMPARE(errors.shown.size(), 1);
    QCOMPARE(errors.shown.first(),
             QStringLiteral("The settings file \"%1\" is not read: %2. The program runs without "
                            "stored settings and leaves the file as it is.")
                 .arg(QDir::toNativeSeparators(path_), reason));
    // Creating keys and writing seem to succeed so that the program can run and close without
    // further errors, but nothing is kept: the key is not found afterwards.
    QVERIFY(reg.OpenKey(kMain, true));
    reg.WriteInteger("Top", 1);
    reg.BeginWrites();
    QVERIFY(reg.OpenKey("\\Software\\VarnelloInc\\Pixmora\\Tips", true));
    reg.WriteInteger("Show On Startup", 1);
    reg.CommitWrites();
    QVERIFY(!reg.KeyExists("\\" + kMain));
    QCOMPARE(errors.shown.size(), 1);

    struct stat after {};
    QCOMPARE(::stat(file.constData(), &after), 0);
    // Replacing the file by a new one would change the inode even if size and time looked the
    // same. The listing after it shows that no .bad copy, lock or temporary file was left either.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(QDir(QFileInfo(path_).absolutePath())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"Pixmora.reg"});
}

// Two writers of the same size within the same instant: the cache must not hide the
// second.
void TestRegistry::changesByAnotherWriterAreSeen() {
    RegistryStore mine(path_);
    RegistryStore theirs(path_);
    TRegistry reader(&mine);
    TRegistry writer(&theirs);
    QVERIFY(writer.OpenKey(kMain, true));
    QVERIFY(reader.OpenKey(kMain, false));
    // A dword always takes eight digits, so all twenty versions have the same size, and they
    // follow so fast that their times may be equal. A cache that trusts size and time alone would
    // return an old number here.
    for (int i = 1; i <= 20; ++i) {
        writer.WriteInteger("Top", i);
        QCOMPARE(reader.ReadInteger("Top"), i);
    }
    // A deleted file counts as a change as well: the key is still open in the reader, but its
    // value must be gone.
    QFile::remove(path_);
    QVERIFY(!reader.ValueExists("Top"));
}

void TestRegistry::defaultStoreLivesInConfigFolder() {
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // The guard is set before the variable is changed. A failed comparison returns at once, and
    // the user's own setting must be restored then too.
    auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", config); });
    qputenv("XDG_CONFIG_HOME", dir_->path().toUtf8());
    QCOMPARE(RegistryStore::DefaultPath(), dir_->filePath("VarnelloInc/Pixmora.reg"));
    // Without the variable, the path falls back to .config in the home folder. Only the path is
    // computed here, so the real settings of whoever runs the test are not touched.
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(RegistryStore::DefaultPath(), QDir::homePath() + "/.config/VarnelloInc/Pixmora.reg");
}

QTEST_MAIN(TestRegistry)
#include "test_registry.moc"
