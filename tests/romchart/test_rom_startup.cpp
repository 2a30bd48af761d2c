// The program reads the stored ROM choice at start-up, before its windows, so they open
// with it; an unreadable value means A00 without a message, and a broken window position
// beside it is still reported as before.
#include <QFile>
#include <QtTest>

#include "RomChoice.h"
#include "ScratchRomChoice.h"
#include "TestMain.h"
#include "WindowHarness.h"

Q_DECLARE_METATYPE(RomCode)

class RomStartupTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QDir().mkpath(QFileInfo(platform::RegistryStore::DefaultPath()).path());
        QFile::remove(platform::RegistryStore::DefaultPath());
    }
    void cleanup() {
        QFile::remove(platform::RegistryStore::DefaultPath());
        RomChoice::Current().Load();  // back to A00 for the next test
    }

    void windowsOpenWithTheStoredRom_data() {
        QTest::addColumn<QStringList>("mainKey");
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<QStringList>("errors");
        const QStringList position{"\"Top\"=dword:00000064", "\"Left\"=dword:00000064"};
        QTest::newRow("no Main key") << QStringList{} << RomCode::A00 << QStringList{};
        QTest::newRow("no value") << position << RomCode::A00 << QStringList{};
        QTest::newRow("A02") << position + QStringList{"\"ROM Code\"=\"A02\""} << RomCode::A02
                             << QStringList{};
        QTest::newRow("mistyped") << position + QStringList{"\"ROM Code\"=dword:00000002"}
                                  << RomCode::A00 << QStringList{};
        QTest::newRow("unknown") << position + QStringList{"\"ROM Code\"=\"A01\""} << RomCode::A00
                                 << QStringList{};
        QTest::newRow("A02 beside a mistyped Top")
            << QStringList{"\"Top\"=hex:01,02", "\"Left\"=dword:00000010", "\"ROM Code\"=\"A02\""}
            << RomCode::A02 << QStringList{"Invalid data type for 'Top'"};
    }
    void windowsOpenWithTheStoredRom() {
        QFETCH(QStringList, mainKey);
        QFETCH(RomCode, rom);
        QFETCH(QStringList, errors);
        if (!mainKey.isEmpty()) writeMainKeyFile(platform::RegistryStore::DefaultPath(), mainKey);
        WindowHarness h;
        QCOMPARE(RomChoice::Current().Rom(), rom);
        TfrmLoadChar* dialog = h.program.frmLoadChar();
        QCOMPARE(dialog->updnChar->minimum(), rom == RomCode::A02 ? 16 : 32);
        QCOMPARE(h.errors.shown, errors);
    }
};

CELVORA_PROGRAM_TEST_MAIN(RomStartupTest)
#include "test_rom_startup.moc"
