// Ending the program when its settings cannot be stored: a full disk, a read-only disk, a
// settings folder that is a file. The real windows close and are destroyed; each window
// that cannot store its settings says so once; the settings file on disk stays as it was.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "ErrorCapture.h"
#include "Program.h"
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
};

int main(int argc, char** argv) {
    QTemporaryDir home;
    gHome = &home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigDir()));
    return RunProgramTest<CloseFaultsTest>(argc, argv);
}

#include "test_close_faults.moc"
