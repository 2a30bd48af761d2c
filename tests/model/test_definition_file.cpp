// The .LCD file: byte layout, the 5 x 10 flag, short files, and how failures are reported
// (including that a failed save leaves the old file as it was).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QtTest>
#include <cerrno>
#include <memory>
#include <vector>

#include "DefinitionFile.h"
#include "SaveTemp.h"

Q_DECLARE_METATYPE(TCharPattern)
Q_DECLARE_METATYPE(FontMode)

namespace {

const TCharPattern kLetterA{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00, 0x04, 0x04, 0x04};
const TCharPattern kOther{0x1F, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x1F};

QByteArray Bytes(const TCharPattern& p) {
    return QByteArray(reinterpret_cast<const char*>(p.data()), 11);
}

void WriteRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray ReadRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

std::string Std(const QString& s) {
    return s.toStdString();
}

struct Failure {
    int code = 0;
    QString text;
};

template <typename F>
Failure Capture(F&& call) {
    try {
        call();
    } catch (const platform::EInOutError& e) {
        return {e.ErrorCode(), QString::fromStdString(e.what())};
    }
    return {0, "no error"};
}

// Everything in the folder except what the test put there itself.
QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

// A private tmpfs, unmounted again when the test ends.
class TmpfsMount {
public:
    TmpfsMount(const QString& dir, const char* options) : dir_(dir) {
        mounted_ = ::mount("tmpfs", Std(dir).c_str(), "tmpfs", 0, options) == 0;
        error_ = errno;
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(Std(dir_).c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    QString Why() const {
        return QString("mounting a tmpfs is not allowed here: %1").arg(strerror(error_));
    }
    bool RemountReadOnly() {
        return ::mount("tmpfs", Std(dir_).c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QString dir_;
    bool mounted_ = false;
    int error_ = 0;
};

}  // namespace

class TestDefinitionFile : public QObject {
    Q_OBJECT

    // A fresh folder for every test function, so each can check exactly what is in it.
    std::unique_ptr<QTemporaryDir> dir_;
    QString Dir() const { return dir_->path(); }
    QString Path(const QString& name) const { return dir_->filePath(name); }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void cleanup() { dir_.reset(); }

    void savedFileHoldsTheRowsAndTheFlag_data() {
        QTest::addColumn<TCharPattern>("pattern");
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<int>("byte0");
        QTest::newRow("5x7, rows 8-10 stored too") << kLetterA << FontMode::Font5x7 << 0x0E;
        QTest::newRow("5x10 sets bit 7 of byte 0") << kLetterA << FontMode::Font5x10 << 0x8E;
        QTest::newRow("bits 5-6 kept, 5x7")
            << TCharPattern{0x7F, 0xE4, 0, 0, 0, 0, 0, 0, 0x1F, 0x1F, 0x1F} << FontMode::Font5x7
            << 0x7F;
        QTest::newRow("bits 5-6 kept, 5x10")
            << TCharPattern{0x64, 0xA0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF} << FontMode::Font5x10 << 0xE4;
    }
    void savedFileHoldsTheRowsAndTheFlag() {
        QFETCH(TCharPattern, pattern);
        QFETCH(FontMode, mode);
        QFETCH(int, byte0);
        const QString path = Path("char.LCD");
        const TCharPattern before = pattern;
        WriteDefinitionFile(Std(path), pattern, mode);
        QCOMPARE(pattern, before);

        QByteArray want = Bytes(pattern);
        want[0] = char(byte0);
        QCOMPARE(ReadRaw(path), want);

        TCharPattern read{};
        FontMode readMode = mode == FontMode::Font5x7 ? FontMode::Font5x10 : FontMode::Font5x7;
        ReadDefinitionFile(Std(path), read, readMode);
        QCOMPARE(read, pattern);
        QCOMPARE(readMode, mode);
        QCOMPARE(Entries(Dir()), QStringList{"char.LCD"});
    }

    // The decoder on bytes in memory: a short record gives nothing and leaves the
    // pattern and mode as they were; a long one is read up to its 11th byte.
    void decodeRecordReadsTheFirstRecordOnly_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<TCharPattern>("pattern");
        QTest::addColumn<FontMode>("mode");
        const TCharPattern untouched{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("empty") << QByteArray() << false << untouched << FontMode::Font5x10;
        QTest::newRow("10 bytes") << QByteArray(10, '\x1F') << false << untouched
                                  << FontMode::Font5x10;
        QTest::newRow("flag set") << QByteArray("\x9F\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 11)
                                  << true << TCharPattern{0x1F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                                  << FontMode::Font5x10;
        QTest::newRow("bits 5 and 6 kept")
            << QByteArray("\x7F\xE4\0\0\0\0\0\0\0\0\xFF", 11) << true
            << TCharPattern{0x7F, 0xE4, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF} << FontMode::Font5x7;
        QTest::newRow("12 bytes") << QByteArray(11, '\x04') + QByteArray(1, '\x80') << true
                                  << TCharPattern{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}
                                  << FontMode::Font5x7;
    }
    void decodeRecordReadsTheFirstRecordOnly() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decoded);
        QFETCH(TCharPattern, pattern);
        QFETCH(FontMode, mode);
        TCharPattern got{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        FontMode gotMode = FontMode::Font5x10;
        QCOMPARE(DecodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              std::size_t(bytes.size()), got, gotMode),
                 decoded);
        QCOMPARE(got, pattern);
        QCOMPARE(gotMode, mode);
        if (decoded) QCOMPARE(Bytes(EncodeRecord(got, gotMode)), bytes.left(11));
    }

    void openingTakesTheModeFromBit7OfByte0_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<TCharPattern>("pattern");
        QTest::addColumn<FontMode>("mode");
        const QByteArray tail(10, '\x04');
        TCharPattern rows{};
        rows.fill(0x04);
        rows[0] = 0x1F;
        QTest::newRow("$9F opens 5x10 as $1F") << ('\x9F' + tail) << rows << FontMode::Font5x10;
        rows[0] = 0x7F;
        QTest::newRow("$7F opens 5x7 as $7F") << ('\x7F' + tail) << rows << FontMode::Font5x7;
        QByteArray e4 = QByteArray(11, '\0');
        e4[5] = '\xE4';
        QTest::newRow("$E4 in a row reaches the pattern")
            << e4 << TCharPattern{0, 0, 0, 0, 0, 0xE4, 0, 0, 0, 0, 0} << FontMode::Font5x7;
        QByteArray twelve = QByteArray(11, '\x1F') + '\x80';
        TCharPattern full;
        full.fill(0x1F);
        QTest::newRow("12 bytes: the 12th is ignored") << twelve << full << FontMode::Font5x7;
        QTest::newRow("longer file: first record only")
            << (QByteArray(11, '\x01') + QByteArray(200, '\xFF'))
            << TCharPattern{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << FontMode::Font5x7;
    }
    void openingTakesTheModeFromBit7OfByte0() {
        QFETCH(QByteArray, file);
        QFETCH(TCharPattern, pattern);
        QFETCH(FontMode, mode);
        const QString path = Path("made-elsewhere.LCD");
        WriteRaw(path, file);
        TCharPattern read{};
        FontMode readMode = mode == FontMode::Font5x7 ? FontMode::Font5x10 : FontMode::Font5x7;
        ReadDefinitionFile(Std(path), read, readMode);
        QCOMPARE(read, pattern);
        QCOMPARE(readMode, mode);
    }

    // Only a file made elsewhere can bring bit 7 into row 0 (through a flip); it is then
    // written with the flag set in either mode and reads back as 5 x 10.
    void bit7InRow0IsWrittenAsTheFlag() {
        const QString path = Path("flag.LCD");
        const TCharPattern p{0x84, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        WriteDefinitionFile(Std(path), p, FontMode::Font5x7);
        QCOMPARE(ReadRaw(path), Bytes(p));
        TCharPattern read{};
        FontMode mode = FontMode::Font5x7;
        ReadDefinitionFile(Std(path), read, mode);
        QCOMPARE(mode, FontMode::Font5x10);
        QCOMPARE(read[0], std::uint8_t(0x04));
    }

    void shortFileReadsBeyondEndAndGivesNoPattern_data() {
        QTest::addColumn<int>("size");
        for (int size = 0; size <= 10; ++size)
            QTest::newRow(qPrintable(QString("%1 bytes").arg(size))) << size;
    }
    void shortFileReadsBeyondEndAndGivesNoPattern() {
        QFETCH(int, size);
        const QString path = Path("short.LCD");
        WriteRaw(path, QByteArray(size, '\x9F'));
        TCharPattern pattern = kLetterA;
        FontMode mode = FontMode::Font5x7;
        const Failure f = Capture([&] { ReadDefinitionFile(Std(path), pattern, mode); });
        QCOMPARE(f.code, 100);
        QCOMPARE(f.text, QString("Read beyond end of file"));
        QCOMPARE(pattern, kLetterA);
        QCOMPARE(mode, FontMode::Font5x7);
    }

    void pipeWithoutWriterDoesNotHang() {
        const QString path = Path("pipe.LCD");
        QCOMPARE(::mkfifo(Std(path).c_str(), 0644), 0);
        TCharPattern pattern{};
        FontMode mode = FontMode::Font5x7;
        const Failure f = Capture([&] { ReadDefinitionFile(Std(path), pattern, mode); });
        QCOMPARE(f.code, 100);
    }

    // What a window waits for: a FIFO with a writer that stays idle gives what came
    // within the bound and then reads as a short file, instead of blocking for ever.
    void pipeWithIdleWriterReadsAsShortWithinTheWait_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<int>("code");
        QTest::newRow("nothing written") << QByteArray() << 100;
        QTest::newRow("part of a record") << QByteArray(5, '\x1F') << 100;
        QTest::newRow("a whole record")
            << QByteArray("\x9F\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 11) << 0;
    }
    void pipeWithIdleWriterReadsAsShortWithinTheWait() {
        QFETCH(QByteArray, written);
        QFETCH(int, code);
        const QString path = Path("pipe.LCD");
        QCOMPARE(::mkfifo(Std(path).c_str(), 0644), 0);
        // Open for reading and writing: the pipe has a writer that never closes it.
        const int writer = ::open(Std(path).c_str(), O_RDWR | O_NONBLOCK);
        QVERIFY(writer >= 0);
        QCOMPARE(::write(writer, written.constData(), std::size_t(written.size())),
                 ssize_t(written.size()));
        TCharPattern pattern = kLetterA;
        FontMode mode = FontMode::Font5x7;
        const Failure f = Capture([&] { ReadDefinitionFile(Std(path), pattern, mode, 20); });
        ::close(writer);
        QCOMPARE(f.code, code);
        if (code == 0) {
            QCOMPARE(pattern, (TCharPattern{0x1F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
            QCOMPARE(mode, FontMode::Font5x10);
        } else {
            QCOMPARE(f.text, QString("Read beyond end of file"));
            QCOMPARE(pattern, kLetterA);
        }
    }

    // A window's save to a FIFO that nobody reads ends within the bound instead of hanging;
    // with a reader there the record arrives whole.
    void pipeWithoutReaderFailsWithinTheWait() {
        const QString path = Path("pipe.LCD");
        QCOMPARE(::mkfifo(Std(path).c_str(), 0644), 0);
        const Failure f = Capture([&] {
            WriteDefinitionFile(Std(path), kLetterA, FontMode::Font5x7, kWindowWriteWaitMs);
        });
        QCOMPARE(f.code, 6);
        QCOMPARE(f.text, path + ": nothing is reading this pipe");
    }
    void pipeWithReaderTakesTheRecord() {
        const QString path = Path("pipe.LCD");
        QCOMPARE(::mkfifo(Std(path).c_str(), 0644), 0);
        const int reader = ::open(Std(path).c_str(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        WriteDefinitionFile(Std(path), kLetterA, FontMode::Font5x10, kWindowWriteWaitMs);
        std::uint8_t got[12] = {};
        QCOMPARE(::read(reader, got, sizeof got), ssize_t(11));
        ::close(reader);
        QCOMPARE(got[0], std::uint8_t(kLetterA[0] | 0x80));
        QCOMPARE(got[10], kLetterA[10]);
    }

    void readOnlyFileOpens() {
        const QString path = Path("locked.LCD");
        WriteRaw(path, Bytes(kLetterA));
        QCOMPARE(::chmod(Std(path).c_str(), 0444), 0);
        TCharPattern read{};
        FontMode mode = FontMode::Font5x10;
        ReadDefinitionFile(Std(path), read, mode);
        QCOMPARE(read, kLetterA);
        QCOMPARE(mode, FontMode::Font5x7);
    }

    void pathFailures_data() {
        QTest::addColumn<bool>("writing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        for (bool writing : {false, true}) {
            const QString op = writing ? "save: " : "open: ";
            if (!writing)
                QTest::newRow(qPrintable(op + "missing file"))
                    << writing << "nothing.LCD" << 2 << "File not found";
            QTest::newRow(qPrintable(op + "missing folder"))
                << writing << "no-such-folder/char.LCD" << 3 << "Invalid filename";
            QTest::newRow(qPrintable(op + "parent is a regular file"))
                << writing << "plain-file/char.LCD" << 3 << "Invalid filename";
            QTest::newRow(qPrintable(op + "a folder"))
                << writing << "folder" << 21 << "PATH is a folder";
        }
    }
    void pathFailures() {
        QFETCH(bool, writing);
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(QString, text);
        WriteRaw(Path("plain-file"), "x");
        QVERIFY(QDir(Dir()).mkpath("folder"));
        const QString path = Path(name);
        TCharPattern pattern = kLetterA;
        FontMode mode = FontMode::Font5x7;
        const Failure f = Capture([&] {
            if (writing)
                WriteDefinitionFile(Std(path), kOther, FontMode::Font5x10);
            else
                ReadDefinitionFile(Std(path), pattern, mode);
        });
        QCOMPARE(f.code, code);
        QCOMPARE(f.text, QString(text).replace("PATH", path));
        QCOMPARE(pattern, kLetterA);
        QCOMPARE(ReadRaw(Path("plain-file")), QByteArray("x"));
        QCOMPARE(Entries(Dir()), (QStringList{"folder", "plain-file"}));
    }

    void tooManyOpenFiles() {
        const QString path = Path("char.LCD");
        WriteRaw(path, Bytes(kLetterA));
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit low = saved;
        low.rlim_cur = 64;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &low), 0);
        std::vector<int> held;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) held.push_back(fd);
        TCharPattern pattern{};
        FontMode mode = FontMode::Font5x7;
        const Failure f = Capture([&] { ReadDefinitionFile(Std(path), pattern, mode); });
        for (int fd : held) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved);
        QCOMPARE(f.code, 4);
        QCOMPARE(f.text, QString("Too many open files"));
    }

    void savingReplacesTheFileAndKeepsItsMode() {
        const QString path = Path("char.LCD");
        WriteRaw(path, QByteArray(40, '\x55'));
        QCOMPARE(::chmod(Std(path).c_str(), 0640), 0);
        WriteDefinitionFile(Std(path), kOther, FontMode::Font5x7);
        QCOMPARE(ReadRaw(path), Bytes(kOther));
        struct stat st {};
        QCOMPARE(::stat(Std(path).c_str(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0640);
        QCOMPARE(Entries(Dir()), QStringList{"char.LCD"});
    }

    // A save killed between naming its temporary file and the rename leaves it behind;
    // the next save in the folder removes it, but only when it can prove that a save
    // made it (its name's check matches its inode) and that no live save holds its
    // lock. Every other file stays, whatever its name.
    void saveRemovesOnlyWhatADeadSaveLeft_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a dead save's temporary file") << "dead" << true;
        QTest::newRow("the user's own file with that prefix") << "notes" << false;
        QTest::newRow("the right form with a wrong check") << "forged" << false;
        QTest::newRow("a copy of a dead save's temporary file") << "copy" << false;
        QTest::newRow("a live save's temporary file") << "live" << false;
        QTest::newRow("a temporary file with a second name") << "linked" << false;
        QTest::newRow("a link named like a temporary file") << "symlink" << false;
    }
    void saveRemovesOnlyWhatADeadSaveLeft() {
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        const std::string token = "AbCdEf012345";
        const QString made = Path("made");
        WriteRaw(made, Bytes(kLetterA));
        struct stat st {};
        QCOMPARE(::stat(Std(made).c_str(), &st), 0);
        QString name = QString::fromStdString(platform::savetemp::NameFor(token, st.st_ino));
        int held = -1;
        if (kind == "dead" || kind == "live" || kind == "linked") {
            QVERIFY(QFile::rename(made, Path(name)));
            if (kind == "linked") QCOMPARE(::link(Std(Path(name)).c_str(), Std(made).c_str()), 0);
            if (kind == "live") {
                held = ::open(Std(Path(name)).c_str(), O_RDONLY);
                QCOMPARE(::flock(held, LOCK_EX), 0);
            }
        } else if (kind == "notes") {
            name = ".celvora-save-notes.txt";
            WriteRaw(Path(name), "my notes");
        } else if (kind == "forged") {
            name = ".celvora-save-AbCdEf012345-0123456789abcdef";
            WriteRaw(Path(name), Bytes(kLetterA));
        } else if (kind == "copy") {
            QVERIFY(QFile::copy(made, Path(name)));  // the name fits "made", not the copy
        } else if (kind == "symlink") {
            QVERIFY(QFile::link(made, Path(name)));
        }
        const QByteArray before = ReadRaw(Path(name));

        WriteDefinitionFile(Std(Path("char.LCD")), kOther, FontMode::Font5x7);
        if (held >= 0) ::close(held);
        QCOMPARE(ReadRaw(Path("char.LCD")), Bytes(kOther));
        QCOMPARE(QFileInfo::exists(Path(name)) || QFileInfo(Path(name)).isSymLink(), !removed);
        if (!removed) QCOMPARE(ReadRaw(Path(name)), before);
    }

    void newFileGetsTheUsualMode() {
        const mode_t saved = ::umask(022);
        WriteDefinitionFile(Std(Path("new.LCD")), kOther, FontMode::Font5x7);
        ::umask(saved);
        struct stat st {};
        QCOMPARE(::stat(Std(Path("new.LCD")).c_str(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0644);
    }

    void bareNameSavesInTheWorkingDirectory() {
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Dir()));
        WriteDefinitionFile("bare.LCD", kLetterA, FontMode::Font5x10);
        QDir::setCurrent(saved);
        QCOMPARE(ReadRaw(Path("bare.LCD")).size(), 11);
    }

    void savingThroughALinkReplacesItsTarget() {
        WriteRaw(Path("real.LCD"), Bytes(kLetterA));
        QVERIFY(QFile::link(Path("real.LCD"), Path("link.LCD")));
        WriteDefinitionFile(Std(Path("link.LCD")), kOther, FontMode::Font5x7);
        QVERIFY(QFileInfo(Path("link.LCD")).isSymLink());
        QCOMPARE(ReadRaw(Path("real.LCD")), Bytes(kOther));
    }

    void fullDeviceReportsDiskFullAndStaysADevice() {
        const QString path = Path("full.LCD");
        if (::mknod(Std(path).c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP(
                qPrintable(QString("cannot make a /dev/full node here: %1").arg(strerror(errno))));
        const Failure f =
            Capture([&] { WriteDefinitionFile(Std(path), kOther, FontMode::Font5x7); });
        QCOMPARE(f.code, 101);
        QCOMPARE(f.text, QString("Disk full"));
        QVERIFY(QFileInfo(path).exists());
        struct stat st {};
        QCOMPARE(::stat(Std(path).c_str(), &st), 0);
        QVERIFY2(S_ISCHR(st.st_mode), "the device node was replaced by a plain file");
        QCOMPARE(Entries(Dir()), QStringList{"full.LCD"});
    }

    void fullDiskKeepsTheOldFile() {
        const QString dir = Path("tiny");
        QVERIFY(QDir(Dir()).mkpath("tiny"));
        TmpfsMount fs(dir, "size=4k");
        if (!fs.Mounted()) QSKIP(qPrintable(fs.Why()));
        const QString path = dir + "/char.LCD";
        WriteDefinitionFile(Std(path), kLetterA, FontMode::Font5x10);
        const QByteArray old = ReadRaw(path);
        const Failure f =
            Capture([&] { WriteDefinitionFile(Std(path), kOther, FontMode::Font5x7); });
        QCOMPARE(f.code, 101);
        QCOMPARE(f.text, QString("Disk full"));
        QCOMPARE(ReadRaw(path), old);
        QCOMPARE(Entries(dir), QStringList{"char.LCD"});
    }

    void readOnlyMountIsNamedAndKeepsTheOldFile() {
        const QString dir = Path("ro");
        QVERIFY(QDir(Dir()).mkpath("ro"));
        TmpfsMount fs(dir, "size=64k");
        if (!fs.Mounted()) QSKIP(qPrintable(fs.Why()));
        const QString path = dir + "/char.LCD";
        WriteDefinitionFile(Std(path), kLetterA, FontMode::Font5x7);
        QVERIFY(fs.RemountReadOnly());
        for (const QString& target : {path, dir + "/new.LCD"}) {
            const Failure f =
                Capture([&] { WriteDefinitionFile(Std(target), kOther, FontMode::Font5x7); });
            QCOMPARE(f.code, 5);
            QCOMPARE(f.text, target + ": the file system is read-only");
        }
        QCOMPARE(ReadRaw(path), Bytes(kLetterA));
        QCOMPARE(Entries(dir), QStringList{"char.LCD"});
        TCharPattern read{};
        FontMode mode = FontMode::Font5x10;
        ReadDefinitionFile(Std(path), read, mode);
        QCOMPARE(read, kLetterA);
    }
};

QTEST_APPLESS_MAIN(TestDefinitionFile)
#include "test_definition_file.moc"
