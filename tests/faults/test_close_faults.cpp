// Ending the program when its settings cannot be stored: a full disk, a read-only disk, a
// settings folder that is a file. The real windows close and are destroyed; each window
// that cannot store its settings says so once; the settings file on disk stays as it was.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "ErrorCapture.h"
#include "FileReplacements.h"
#include "Program.h"
#include "RegDump.h"
#include "RegFile.h"
#include "TestMain.h"
#include "Tmpfs.h"
#include "uCelvora.h"

namespace {

// Set before anything reads the settings; the store keeps its path for the whole run.
QTemporaryDir* gHome = nullptr;
QString ConfigDir() {
    return gHome->filePath(QStringLiteral("config"));
}
QString SettingsFolder() {
    return ConfigDir() + QStringLiteral("/VarnelloInc");
}

// Stored positions that the test moves the windows away from, so closing has to write.
const QByteArray kSettings =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\r\n"
    "\"Top\"=dword:00000064\r\n"
    "\"Left\"=dword:00000078\r\n\r\n";

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList Tree(const QString& dir) {
    QStringList names;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) names << it.next().mid(dir.size());
    names.sort();
    return names;
}

// A stored 32-bit value as the dump shows it: its four bytes, low first, in hex.
QString Dword(int value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = char((quint32(value) >> (8 * i)) & 0xff);
    return QString::fromLatin1(bytes.toHex());
}

QString Dump(const QString& path) {
    return regDump(platform::ParseRegFile(ReadRaw(path)).document);
}

}  // namespace

class CloseFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { QDir(ConfigDir()).removeRecursively(); }

    void closingWithoutRoomForTheSettingsStillEnds_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("full disk") << "full" << kSettings;
        // The bad file cannot be kept aside, so it must not be replaced either.
        QTest::newRow("full disk, a bad line in the file")
            << "full" << kSettings + "\"Left\"=dword:zz\r\n";
        QTest::newRow("read-only disk") << "read-only" << kSettings;
        QTest::newRow("settings folder is a regular file") << "folder is a file" << QByteArray();
    }
    void closingWithoutRoomForTheSettingsStillEnds() {
        QFETCH(QString, fault);
        QFETCH(QByteArray, settings);
        std::optional<TmpfsMount> disk;
        QString settingsFile = SettingsFolder() + QStringLiteral("/Pixmora.reg");
        if (fault == "folder is a file") {
            QVERIFY(QDir().mkpath(ConfigDir()));
            QVERIFY(WriteFile(SettingsFolder(), "not a folder"));
            settingsFile = SettingsFolder();
        } else {
            disk.emplace(ConfigDir(), "12k");
            if (!disk->mounted()) QSKIP(disk->why().constData());
            QVERIFY(QDir().mkpath(SettingsFolder()));
            QVERIFY(WriteFile(settingsFile, settings));
            if (fault == "full") QVERIFY(disk->fill(QStringLiteral("filler")));
            if (fault == "read-only") QVERIFY(disk->remountReadOnly());
        }
        const QByteArray before = ReadRaw(settingsFile);
        const QStringList tree = Tree(ConfigDir());

        ErrorCapture errors;
        auto program = std::make_unique<Program>();
        TfrmPixmora* w = program->frmPixmora();
        // Reading the settings is not affected; a bad line is reported as it is read.
        if (platform::ParseRegFile(settings).ok()) {
            QCOMPARE(errors.shown, QStringList());
        } else {
            QCOMPARE(errors.shown.size(), 1);
            QVERIFY2(errors.shown[0].contains(QStringLiteral("line 7")),
                     qPrintable(errors.shown[0]));
        }
        errors.shown.clear();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->move(w->x() + 40, w->y() + 30);

        QElapsedTimer clock;
        clock.start();
        QVERIFY(w->close());
        QVERIFY(!w->isVisible());
        QCOMPARE(errors.shown, QStringList{QStringLiteral("Failed to set data for 'Top'")});

        errors.shown.clear();
        program.reset();  // the Tip of the Day stores its settings as it goes
        QCOMPARE(errors.shown,
                 QStringList{QStringLiteral("Failed to set data for 'Show On Startup'")});
        QVERIFY2(clock.elapsed() < 10000, "ending took as long as a wait for a lock");

        QCOMPARE(ReadRaw(settingsFile), before);
        QCOMPARE(Tree(ConfigDir()), tree);  // no lock or temporary file left behind
    }

    // Each window stores its key and values as one new version of the file, in the order
    // it writes them: a program ended halfway, or a copy reading meanwhile, never meets a
    // key without its values, nor one window's Top with another run's Left.
    void closingStoresEachWindowsSettingsAsOnePiece() {
        QVERIFY(QDir().mkpath(SettingsFolder()));
        const QString settingsFile = SettingsFolder() + QStringLiteral("/Pixmora.reg");
        FileReplacements versions(settingsFile);
        QVERIFY(versions.watching());
        ErrorCapture errors;
        auto program = std::make_unique<Program>();
        TfrmPixmora* w = program->frmPixmora();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->move(200, 100);
        const QPoint at = w->pos();
        QVERIFY(w->close());
        QCOMPARE(versions.take(), 1);
        const QString main = QStringLiteral(
                                 "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\n"
                                 "Top=4:%1\nLeft=4:%2")
                                 .arg(Dword(at.y()), Dword(at.x()));
        QCOMPARE(Dump(settingsFile), main);
        program.reset();
        QCOMPARE(versions.take(), 1);
        QCOMPARE(
            Dump(settingsFile),
            main + QStringLiteral("\n[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Tips]\n"
                                  "Show On Startup=4:00000000\nCurrent Tip=4:00000000\n"
                                  "Top=4:ac010000\nLeft=4:3f020000"));
        QCOMPARE(errors.shown, QStringList());
    }

    // A settings file the store will not read is reported once, at start, with why; the
    // program runs without it, and ending stores nothing there and says nothing more.
    void refusedSettingsFileIsReportedAtStartOnly_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("larger than 64 MiB") << "large"
                                            << "it is larger than 64 MiB";
        QTest::newRow("a folder in its place") << "folder"
                                               << "it is a folder, not a file";
    }
    void refusedSettingsFileIsReportedAtStartOnly() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString settingsFile = SettingsFolder() + QStringLiteral("/Pixmora.reg");
        QVERIFY(QDir().mkpath(SettingsFolder()));
        if (kind == "large") {
            QVERIFY(WriteFile(settingsFile, kSettings));
            QCOMPARE(::truncate(QFile::encodeName(settingsFile).constData(), 64 * 1024 * 1024 + 1),
                     0);
        } else {
            QVERIFY(QDir().mkpath(settingsFile));
        }
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(settingsFile).constData(), &before), 0);
        const QStringList tree = Tree(ConfigDir());

        ErrorCapture errors;
        auto program = std::make_unique<Program>();
        QCOMPARE(errors.shown,
                 QStringList{QStringLiteral("The settings file \"%1\" is not read: %2. The "
                                            "program runs without stored settings and leaves the "
                                            "file as it is.")
                                 .arg(QDir::toNativeSeparators(settingsFile), reason)});
        errors.shown.clear();
        TfrmPixmora* w = program->frmPixmora();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->move(w->x() + 40, w->y() + 30);
        QVERIFY(w->close());
        program.reset();
        QCOMPARE(errors.shown, QStringList());
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(settingsFile).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(Tree(ConfigDir()), tree);
    }
};

int main(int argc, char** argv) {
    QTemporaryDir home;
    gHome = &home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigDir()));
    return RunProgramTest<CloseFaultsTest>(argc, argv);
}

#include "test_close_faults.moc"
