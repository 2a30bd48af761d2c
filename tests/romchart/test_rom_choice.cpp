// The program's ROM choice in the settings store: what each stored "ROM Code" reads as
// (missing, mistyped and unknown values mean A00, without a message), the value written
// when the choice changes (REG_SZ, beside the window position), and a write the store
// refuses.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ErrorReport.h"
#include "Registry.h"
#include "RomChoice.h"
#include "ScratchRomChoice.h"
#include "SettingsKeys.h"

using platform::RegistryStore;
using platform::RegType;
using platform::RegValue;

Q_DECLARE_METATYPE(RomCode)

namespace {

QByteArray utf16z(const char* text) {
    QByteArray data;
    for (const char* c = text; *c; ++c) data.append(*c).append('\0');
    return data.append(2, '\0');
}

// Collects what the error funnel is given, for the life of the test function.
struct Reports {
    Reports() {
        platform::SetErrorReporter([this](const QString& m) { messages << m; });
    }
    ~Reports() { platform::SetErrorReporter({}); }
    QStringList messages;
};

}  // namespace

class RomChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void storedValueReadsAs_data() {
        QTest::addColumn<QStringList>("mainKey");  // empty: no settings file at all
        QTest::addColumn<RomCode>("rom");
        QTest::newRow("no settings file") << QStringList{} << RomCode::A00;
        QTest::newRow("Main key without the value")
            << QStringList{"\"Top\"=dword:00000064"} << RomCode::A00;
        QTest::newRow("A02") << QStringList{"\"ROM Code\"=\"A02\""} << RomCode::A02;
        QTest::newRow("A00") << QStringList{"\"ROM Code\"=\"A00\""} << RomCode::A00;
        QTest::newRow("FT10") << QStringList{"\"ROM Code\"=\"FT10\""} << RomCode::FT10;
        QTest::newRow("unknown FT02") << QStringList{"\"ROM Code\"=\"FT02\""} << RomCode::A00;
        QTest::newRow("empty text") << QStringList{"\"ROM Code\"=\"\""} << RomCode::A00;
        QTest::newRow("lower case a02") << QStringList{"\"ROM Code\"=\"a02\""} << RomCode::A00;
        QTest::newRow("A02 and a blank") << QStringList{"\"ROM Code\"=\"A02 \""} << RomCode::A00;
        QTest::newRow("unknown A03") << QStringList{"\"ROM Code\"=\"A03\""} << RomCode::A00;
        QTest::newRow("REG_DWORD 2") << QStringList{"\"ROM Code\"=dword:00000002"} << RomCode::A00;
        QTest::newRow("REG_BINARY A02")
            << QStringList{"\"ROM Code\"=hex:41,00,30,00,32,00,00,00"} << RomCode::A00;
        QTest::newRow("REG_MULTI_SZ A02")
            << QStringList{"\"ROM Code\"=hex(7):41,00,30,00,32,00,00,00,00,00"} << RomCode::A00;
        QTest::newRow("other values beside it")
            << QStringList{"\"Top\"=dword:00000010", "\"ROM Code\"=\"A02\"",
                           "\"Left\"=dword:00000020"}
            << RomCode::A02;
    }
    void storedValueReadsAs() {
        QFETCH(QStringList, mainKey);
        QFETCH(RomCode, rom);
        ScratchSettings scratch;
        if (!mainKey.isEmpty()) scratch.writeMainKey(mainKey);
        Reports reports;
        RomChoice choice(&scratch.store);
        choice.Load();
        QCOMPARE(choice.Rom(), rom);
        QCOMPARE(reports.messages, QStringList{});                  // never a message at start
        QCOMPARE(QFile::exists(scratch.path), !mainKey.isEmpty());  // reading creates nothing
    }

    void loadRaisesTheChangeOnlyWhenTheRomDiffers() {
        ScratchSettings scratch;
        RomChoice choice(&scratch.store);
        QSignalSpy changes(&choice, &RomChoice::RomChanged);
        choice.Load();  // nothing stored: A00, as held
        QCOMPARE(changes.count(), 0);
        scratch.writeMainKey({"\"ROM Code\"=\"A02\""});
        choice.Load();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).value<RomCode>(), RomCode::A02);
        choice.Load();
        QCOMPARE(changes.count(), 1);
    }

    void choosingStoresTheValueAsText_data() {
        QTest::addColumn<QStringList>("mainKey");
        QTest::newRow("no settings file") << QStringList{};
        QTest::newRow("mistyped value") << QStringList{"\"ROM Code\"=dword:00000002"};
        QTest::newRow("unknown value") << QStringList{"\"ROM Code\"=\"European\""};
    }
    void choosingStoresTheValueAsText() {
        QFETCH(QStringList, mainKey);
        ScratchSettings scratch;
        if (!mainKey.isEmpty()) scratch.writeMainKey(mainKey);
        RomChoice choice(&scratch.store);
        choice.Load();
        QSignalSpy changes(&choice, &RomChoice::RomChanged);

        choice.SetRom(RomCode::A02);
        QCOMPARE(choice.Rom(), RomCode::A02);
        QCOMPARE(changes.count(), 1);
        RegistryStore reread(scratch.path);
        QCOMPARE(reread.ReadValue(settings::kMainKey, settings::kRomCode),
                 std::optional(RegValue{RegType::Sz, utf16z("A02")}));

        choice.SetRom(RomCode::A00);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(reread.ReadValue(settings::kMainKey, settings::kRomCode),
                 std::optional(RegValue{RegType::Sz, utf16z("A00")}));

        // And the next start reads what was chosen.
        RomChoice next(&reread);
        choice.SetRom(RomCode::A02);
        next.Load();
        QCOMPARE(next.Rom(), RomCode::A02);
    }

    void choosingTheHeldRomWritesNothing() {
        ScratchSettings scratch;
        RomChoice choice(&scratch.store);
        QSignalSpy changes(&choice, &RomChoice::RomChanged);
        choice.SetRom(RomCode::A00);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!QFile::exists(scratch.path));
    }

    void choosingKeepsTheWindowPosition() {
        ScratchSettings scratch;
        scratch.writeMainKey({"\"Top\"=dword:00000064", "\"Left\"=dword:fffffff6"});
        RomChoice choice(&scratch.store);
        choice.SetRom(RomCode::A02);
        platform::TRegistry registry(&scratch.store);
        QVERIFY(registry.OpenKey(settings::kMainKey, false));
        QCOMPARE(registry.ReadInteger(settings::kTop), 100);
        QCOMPARE(registry.ReadInteger(settings::kLeft), -10);
        QCOMPARE(registry.ReadString(settings::kRomCode), QStringLiteral("A02"));
    }

    void aRefusedWriteIsReportedAndTheChoiceStillHolds() {
        QTemporaryDir dir;
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        RegistryStore store(dir.filePath("plain/Pixmora.reg"));  // its folder is a file
        Reports reports;
        RomChoice choice(&store);
        QSignalSpy changes(&choice, &RomChoice::RomChanged);
        choice.SetRom(RomCode::A02);
        QCOMPARE(reports.messages, QStringList{"Failed to set data for 'ROM Code'"});
        QCOMPARE(choice.Rom(), RomCode::A02);
        QCOMPARE(changes.count(), 1);
    }
};

QTEST_GUILESS_MAIN(RomChoiceTest)
#include "test_rom_choice.moc"
