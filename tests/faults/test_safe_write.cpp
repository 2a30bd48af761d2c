// Where a save must write and what it may touch: through links that point nowhere yet,
// at paths as long as the system allows, into files with several names (kept whole on a
// full disk), and never anything of the user's beside the target.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <memory>

#include "SafeWrite.h"
#include "Tmpfs.h"

namespace {

const QByteArray kOld("old record!", 11);
const QByteArray kNew("new record.", 11);

std::string Std(const QString& s) {
    return QFile::encodeName(s).toStdString();
}

QByteArray ReadRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void WriteRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

struct Failure {
    int code = 0;
    QString text;
};

Failure Save(const QString& path, const QByteArray& bytes) {
    try {
        platform::WriteFileSafely(Std(path), bytes.constData(), std::size_t(bytes.size()));
    } catch (const platform::EInOutError& e) {
        return {e.ErrorCode(), QString::fromStdString(e.what())};
    }
    return {0, QStringLiteral("no error")};
}

ino_t InodeOf(const QString& path) {
    struct stat st {};
    return ::stat(Std(path).c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

class TestSafeWrite : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString Path(const QString& name) const { return dir_->filePath(name); }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void cleanup() { dir_.reset(); }

    // A link whose target does not exist yet is written through: the target is made,
    // and the link stays a link.
    void danglingLinkIsWrittenThrough_data() {
        QTest::addColumn<QStringList>("links");  // "name>target", made in this order
        QTest::addColumn<QString>("created");    // the file the save makes
        QTest::newRow("to a missing file") << QStringList{"link.LCD>real.LCD"} << "real.LCD";
        QTest::newRow("into a subfolder") << QStringList{"link.LCD>sub/real.LCD"} << "sub/real.LCD";
        QTest::newRow("out of a subfolder")
            << QStringList{"sub/link.LCD>../real.LCD"} << "real.LCD";
        QTest::newRow("absolute") << QStringList{"link.LCD>@/real.LCD"} << "real.LCD";
        QTest::newRow("a chain whose last link dangles")
            << QStringList{"a.LCD>b.LCD", "b.LCD>sub/c.LCD", "sub/c.LCD>../real.LCD"} << "real.LCD";
    }
    void danglingLinkIsWrittenThrough() {
        QFETCH(QStringList, links);
        QFETCH(QString, created);
        QVERIFY(QDir(dir_->path()).mkpath("sub"));
        for (const QString& link : links) {
            QString target = link.section('>', 1);
            target.replace('@', dir_->path());
            QCOMPARE(::symlink(Std(target).c_str(), Std(Path(link.section('>', 0, 0))).c_str()), 0);
        }
        const QString first = Path(links.first().section('>', 0, 0));
        QCOMPARE(Save(first, kNew).text, QStringLiteral("no error"));
        QCOMPARE(ReadRaw(Path(created)), kNew);
        QCOMPARE(ReadRaw(first), kNew);
        for (const QString& link : links)
            QVERIFY2(QFileInfo(Path(link.section('>', 0, 0))).isSymLink(), qPrintable(link));
    }

    void danglingLinkThatCannotBeWrittenThroughFails_data() {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("into a missing folder")
            << QStringList{"link.LCD>nowhere/real.LCD"} << 3 << "Invalid filename";
        QTest::newRow("a loop") << QStringList{"a.LCD>b.LCD", "b.LCD>a.LCD"} << 40
                                << "PATH: too many levels of symbolic links";
    }
    void danglingLinkThatCannotBeWrittenThroughFails() {
        QFETCH(QStringList, links);
        QFETCH(int, code);
        QFETCH(QString, text);
        for (const QString& link : links)
            QCOMPARE(::symlink(Std(link.section('>', 1)).c_str(),
                               Std(Path(link.section('>', 0, 0))).c_str()),
                     0);
        const QStringList before = Entries(dir_->path());
        const QString first = Path(links.first().section('>', 0, 0));
        const Failure f = Save(first, kNew);
        QCOMPARE(f.code, code);
        QCOMPARE(f.text, QString(text).replace("PATH", first));
        QCOMPARE(Entries(dir_->path()), before);
        for (const QString& link : links)
            QVERIFY(QFileInfo(Path(link.section('>', 0, 0))).isSymLink());
    }

    // Each system error becomes the program's code and text; those a bare number would
    // leave a puzzle are named, with the file.
    void systemErrorsBecomeTheProgramsTexts_data() {
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("access") << EACCES << 5 << "File access denied";
        QTest::newRow("read-only file system")
            << EROFS << 5 << "PATH: the file system is read-only";
        QTest::newRow("a folder") << EISDIR << 21 << "PATH is a folder";
        QTest::newRow("a link loop") << ELOOP << 40 << "PATH: too many levels of symbolic links";
        QTest::newRow("a pipe without a reader")
            << ENXIO << 6 << "PATH: nothing is reading this pipe";
        QTest::newRow("a pipe whose reader left")
            << EPIPE << 32 << "PATH: nothing is reading this pipe";
        QTest::newRow("full") << ENOSPC << 101 << "Disk full";
        QTest::newRow("any other") << EIO << 5 << "I/O error 5";
    }
    void systemErrorsBecomeTheProgramsTexts() {
        QFETCH(int, err);
        QFETCH(int, code);
        QFETCH(QString, text);
        const QString path = Path("x.LCD");
        try {
            platform::RaiseInOutError(err, Std(path));
            QFAIL("nothing raised");
        } catch (const platform::EInOutError& e) {
            QCOMPARE(e.ErrorCode(), code);
            QCOMPARE(QString::fromStdString(e.what()), QString(text).replace("PATH", path));
            QCOMPARE(e.NamesFile(), text.contains("PATH"));
        }
    }

    // The temporary file is named relative to the folder, so any path that the system
    // takes can be saved to, up to PATH_MAX - 1 characters.
    void pathNearPathMaxSaves_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("code");
        QTest::newRow("4,086 characters") << 4086 << 0;
        QTest::newRow("PATH_MAX - 1") << PATH_MAX - 1 << 0;
        QTest::newRow("PATH_MAX: the system's own limit") << PATH_MAX << ENAMETOOLONG;
    }
    void pathNearPathMaxSaves() {
        QFETCH(int, length);
        QFETCH(int, code);
        const QString name = QStringLiteral("c.LCD");
        QString folder = dir_->path();
        const int folderLength = length - 1 - int(name.size());
        while (folder.size() < folderLength) {
            const int room = folderLength - int(folder.size()) - 1;
            // Leave no last part too short to be a folder of its own.
            const int part = room > 250 ? std::min(200, room - 10) : room;
            folder += QLatin1Char('/') + QString(part, QLatin1Char('d'));
            QCOMPARE(::mkdir(Std(folder).c_str(), 0755), 0);
        }
        const QString path = folder + QLatin1Char('/') + name;
        QCOMPARE(int(path.size()), length);
        const Failure f = Save(path, kNew);
        QCOMPARE(f.code, code);
        if (code != 0) return;
        QCOMPARE(ReadRaw(path), kNew);
        QCOMPARE(Save(path, kOld).code, 0);  // and replaced again
        QCOMPARE(ReadRaw(path), kOld);
        QCOMPARE(Entries(folder), QStringList{name});
    }

    // A file with several names keeps them: every name sees the new content, the file
    // keeps its inode and mode, and nothing stays beside it.
    void fileWithSeveralNamesKeepsThem() {
        WriteRaw(Path("a.LCD"), QByteArray(40, 'x'));
        QCOMPARE(::chmod(Std(Path("a.LCD")).c_str(), 0640), 0);
        QCOMPARE(::link(Std(Path("a.LCD")).c_str(), Std(Path("b.LCD")).c_str()), 0);
        const ino_t inode = InodeOf(Path("a.LCD"));
        QCOMPARE(Save(Path("a.LCD"), kNew).code, 0);
        QCOMPARE(ReadRaw(Path("a.LCD")), kNew);
        QCOMPARE(ReadRaw(Path("b.LCD")), kNew);
        QCOMPARE(InodeOf(Path("a.LCD")), inode);
        QCOMPARE(InodeOf(Path("b.LCD")), inode);
        QCOMPARE(QFileInfo(Path("b.LCD")).permissions(),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser | QFileDevice::ReadGroup);
        QCOMPARE(Entries(dir_->path()), (QStringList{"a.LCD", "b.LCD"}));
    }

    // On a full disk the save fails before the file changes: the backup of the old
    // content cannot be made, or the room for a longer content cannot be taken.
    void fileWithSeveralNamesSurvivesAFullDisk_data() {
        QTest::addColumn<int>("newSize");
        QTest::addColumn<bool>("roomForTheBackup");
        QTest::newRow("no room for the backup") << 11 << false;
        QTest::newRow("room for the backup, none for the growth") << 3 * 4096 << true;
    }
    void fileWithSeveralNamesSurvivesAFullDisk() {
        QFETCH(int, newSize);
        QFETCH(bool, roomForTheBackup);
        const QString folder = Path("disk");
        TmpfsMount disk(folder, "64k");
        if (!disk.mounted()) QSKIP(disk.why().constData());
        const QString a = folder + "/a.LCD", b = folder + "/b.LCD";
        WriteRaw(a, kOld);
        QCOMPARE(::link(Std(a).c_str(), Std(b).c_str()), 0);
        WriteRaw(folder + "/spare", QByteArray(11, 's'));  // one page, freed below
        QVERIFY(disk.fill());
        if (roomForTheBackup) QVERIFY(QFile::remove(folder + "/spare"));
        const QStringList before = Entries(folder);

        const Failure f = Save(a, QByteArray(newSize, 'n'));
        QCOMPARE(f.code, 101);
        QCOMPARE(f.text, QStringLiteral("Disk full"));
        QCOMPARE(ReadRaw(a), kOld);
        QCOMPARE(ReadRaw(b), kOld);
        QCOMPARE(Entries(folder), before);
    }
};

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "test_safe_write.moc"
