// Saving a character when the disk says no: through the real main window with a scripted
// Save As dialog, on a full disk, a read-only disk and impossible paths; and a writer
// killed at random moments. The file on disk is always the old one or the new one, whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cstring>

#include "DefinitionFile.h"
#include "ErrorCapture.h"
#include "Program.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "Tmpfs.h"
#include "WindowHarness.h"
#include "uCelvora.h"

namespace {

const TCharPattern kA{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00, 0, 0, 0};
const TCharPattern kB{0x1F, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x1F};

QByteArray Bytes(const TCharPattern& p) {
    return QByteArray(reinterpret_cast<const char*>(p.data()), qsizetype(p.size()));
}

QByteArray ReadRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

// The temporary files a save makes beside its target.
QStringList TempFiles(const QString& dir) {
    QStringList temps;
    for (const QString& name : Entries(dir))
        if (name.startsWith(QLatin1Char('.'))) temps << name;
    return temps;
}

// The child mode of this test binary: saves A and B in turn, for ever, until killed.
int SaveLoop(const char* path) {
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (unsigned i = 0;; ++i) {
        try {
            WriteDefinitionFile(path, i % 2 ? kB : kA, FontMode::Font5x7);
        } catch (const platform::EInOutError& e) {
            std::fprintf(stderr, "save failed: %s\n", e.what());
            return 3;
        }
    }
}

}  // namespace

class SaveFaultsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString path(const QString& name) const { return dir_->filePath(name); }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir_.reset(); }

    // A Save that fails changes nothing on disk and nothing in the editor: the old file
    // keeps its bytes, no temporary file stays, the edits stay marked with Save enabled.
    void failedSaveKeepsTheFileAndTheEdits_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("full disk") << "full"
                                   << "Disk full.";
        QTest::newRow("read-only mount") << "read-only"
                                         << "TARGET: the file system is read-only.";
        QTest::newRow("a folder in its place") << "folder"
                                               << "TARGET is a folder.";
        QTest::newRow("missing folder") << "missing folder"
                                        << "Invalid filename.";
        QTest::newRow("parent is a regular file") << "parent file"
                                                  << "Invalid filename.";
    }
    void failedSaveKeepsTheFileAndTheEdits() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        WindowHarness e;
        e.trigger("mnuEditFill");

        std::optional<TmpfsMount> disk;
        QString folder = path("disk");
        QString target = folder + "/char.LCD";
        if (fault == "full" || fault == "read-only") {
            disk.emplace(folder, "12k");
            if (!disk->mounted()) QSKIP(disk->why().constData());
            e.saveAs(target);  // the document now has a file of its own
            QCOMPARE(e.errors.shown, QStringList());
            QCOMPARE(e.name(), QStringLiteral("char.LCD"));
            if (fault == "full") QVERIFY(disk->fill());
            if (fault == "read-only") QVERIFY(disk->remountReadOnly());
            e.trigger("mnuEditInvert");
            e.trigger("mnuFileSave");
        } else {
            folder = dir_->path();
            if (fault == "missing folder") target = path("missing/char.LCD");
            if (fault == "folder") {
                target = path("char.LCD");
                QVERIFY(QDir().mkpath(target));
            }
            if (fault == "parent file") {
                QFile plain(path("plain"));
                QVERIFY(plain.open(QIODevice::WriteOnly));
                target = path("plain/char.LCD");
            }
            e.saveAs(target);
        }
        const QByteArray before = ReadRaw(target);
        const QStringList entries = Entries(folder);

        QCOMPARE(e.errors.shown, QStringList{QString(message).replace("TARGET", target)});
        QCOMPARE(e.mark(), QStringLiteral("Modified"));
        QVERIFY(e.saveEnabled());
        QCOMPARE(e.name(), disk ? QStringLiteral("char.LCD") : QStringLiteral("Untitled.LCD"));
        if (disk) QCOMPARE(before, QByteArray(11, '\x1F'));  // the Fill saved before the fault
        QCOMPARE(Entries(folder), entries);
        QCOMPARE(TempFiles(folder), QStringList());
    }

    // A writer killed at any moment leaves the old record or the new one, never a mix,
    // never an empty or short file. Each round starts a child that saves A and B in turn
    // and kills it up to 2 ms after it began. A temporary file it may leave (only when
    // killed between naming it and the rename) goes with the next save in the folder.
    void killedWriterLeavesAWholeFile() {
        const QString target = path("char.LCD");
        WriteDefinitionFile(target.toStdString(), kA, FontMode::Font5x7);
        const QList<QByteArray> whole{Bytes(kA), Bytes(kB)};
        QStringList leftovers;
        QElapsedTimer clock;
        clock.start();
        int rounds = 0;
        while (clock.elapsed() < 3000) {
            QProcess writer;
            writer.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--save-loop"), target});
            QVERIFY(writer.waitForReadyRead(10000));
            ::usleep(QRandomGenerator::global()->bounded(2000u));
            writer.kill();
            QVERIFY(writer.waitForFinished(10000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);  // killed, not failed
            ++rounds;

            const QByteArray now = ReadRaw(target);
            QVERIFY2(whole.contains(now), qPrintable(QStringLiteral("round %1: the file holds %2")
                                                         .arg(rounds)
                                                         .arg(QString(now.toHex(' ')))));
            for (const QString& temp : TempFiles(dir_->path())) {
                if (leftovers.contains(temp)) continue;
                leftovers << temp;
                const QByteArray bytes = ReadRaw(path(temp));
                QVERIFY2(whole.contains(bytes) || bytes.size() < 11,
                         "a temporary file holds something no save wrote");
            }
        }
        qInfo("%d writers killed; %lld temporary files left by them: %s", rounds,
              qlonglong(leftovers.size()), qPrintable(leftovers.join(QLatin1Char(' '))));

        // The next save works and clears away what the killed writers left.
        WriteDefinitionFile(target.toStdString(), kB, FontMode::Font5x7);
        QCOMPARE(ReadRaw(target), Bytes(kB));
        QCOMPARE(TempFiles(dir_->path()), QStringList());
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--save-loop") == 0) return SaveLoop(argv[2]);
    return RunProgramTest<SaveFaultsTest>(argc, argv);
}

#include "test_save_faults.moc"
