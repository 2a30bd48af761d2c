// Names in generated code: a file's base name made into an identifier that no target
// already has, the --name check, and the names a set of banks hands out.
#include <QtTest>

#include "Bank.h"
#include "Identifiers.h"

namespace {

core::LcdChar Named(const std::string& name) {
    core::LcdChar c;
    c.source = name + ".LCD";
    c.name = core::SanitiseIdentifier(name);
    return c;
}

QStringList NamesOf(const std::vector<core::Bank>& banks) {
    QStringList names;
    for (const core::Bank& bank : banks) {
        names << QString::fromStdString(bank.name) + ":";
        for (const core::LcdChar& c : bank.chars) names << QString::fromStdString(c.name);
    }
    return names;
}

}  // namespace

class TestIdentifiers : public QObject {
    Q_OBJECT

private slots:
    void fileNamesBecomeIdentifiersNoTargetHas_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("identifier");
        // Names that work stay as they are.
        QTest::newRow("plain") << "heart"
                               << "heart";
        QTest::newRow("capitals") << "Bell"
                                  << "Bell";
        QTest::newRow("B with a 2 is no binary constant") << "B2"
                                                          << "B2";
        QTest::newRow("nine binary digits") << "B000000000"
                                            << "B000000000";
        QTest::newRow("r32 is no register") << "r32"
                                            << "r32";
        QTest::newRow("pi in lower case") << "pi"
                                          << "pi";
        QTest::newRow("CELVORA_ without _H") << "CELVORA_logo"
                                             << "CELVORA_logo";
        QTest::newRow("underscores at the ends and doubled: C++ reserves __") << "_my__heart_"
                                                                              << "my_heart";
        QTest::newRow("blanks and dashes") << "my heart-2"
                                           << "my_heart_2";
        QTest::newRow("digit first") << "1st"
                                     << "char_1st";
        // Nothing usable left: the fallback itself must not be a keyword.
        QTest::newRow("letters outside ASCII only") << "\u00e9"
                                                    << "character";
        QTest::newRow("nothing at all") << ""
                                        << "character";
        QTest::newRow("C keyword") << "int"
                                   << "int_2";
        QTest::newRow("C++ keyword") << "virtual"
                                     << "virtual_2";
        QTest::newRow("Python keyword") << "with"
                                        << "with_2";
        QTest::newRow("AVR register") << "R17"
                                      << "R17_2";
        QTest::newRow("header guard") << "CELVORA_CUSTOM_CHARS_H"
                                      << "CELVORA_CUSTOM_CHARS_H_2";
        QTest::newRow("MicroPython load parameter") << "function_set"
                                                    << "function_set_2";
        QTest::newRow("Serial, and Serial_ of the Leonardo: no __") << "Serial"
                                                                    << "Serial_2";
        // The targets' own names.
        const QString targetNames =
            "PI B1 B0 B11111111 B00000000 A0 A7 HIGH DEC delay abs LED_BUILTIN millis String "
            "PORTB TCCR0A linux unix AVR UINT8_MAX SIZE_MAX INT8_C int8_t uintptr_t chr print "
            "range len LCD_5x10DOTS LCD_FUNCTIONSET timer0_millis";
        for (const QString& name : targetNames.split(' '))
            QTest::newRow(qPrintable(name)) << name << name + "_2";
    }
    void fileNamesBecomeIdentifiersNoTargetHas() {
        QFETCH(QString, base);
        QFETCH(QString, identifier);
        const std::string made = core::SanitiseIdentifier(base.toStdString());
        QCOMPARE(QString::fromStdString(made), identifier);
        QCOMPARE(QString::fromStdString(core::ExportNameProblem(made)), QString());
    }

    void nameOptionIsRefusedWithTheReason_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("keyword") << "virtual"
                                 << "is a keyword or a name the generated code uses";
        QTest::newRow("Arduino constant") << "HIGH"
                                          << "is already a name of the target";
        QTest::newRow("binary constant") << "B101"
                                         << "is already a name of the target";
        QTest::newRow("stdint macro") << "SIZE_MAX"
                                      << "is already a name of the target";
        QTest::newRow("Python built-in") << "print"
                                         << "is already a name of the target";
        QTest::newRow("__ inside") << "my__icons"
                                   << "holds __, which C++ reserves";
        QTest::newRow("_ at the end: name_0 would hold __") << "icons_"
                                                            << "ends with _";
        QTest::newRow("works") << "icons" << QString();
    }
    void nameOptionIsRefusedWithTheReason() {
        QFETCH(QString, name);
        QFETCH(QString, why);
        const QString problem = QString::fromStdString(core::ExportNameProblem(name.toStdString()));
        QVERIFY2(why.isEmpty() ? problem.isEmpty() : problem.startsWith(why), qPrintable(problem));
    }

    void banksHandOutEveryNameOnce_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one name three times, its numbered form among them")
            << QStringList{"a", "a", "a_2", "a"} << QString()
            << QStringList{"custom_chars:", "a", "a_2", "a_2_2", "a_3"};
        QTest::newRow("a prefix that makes a target's name")
            << QStringList{"BUILTIN", "heart"} << "LED"
            << QStringList{"LED:", "LED_BUILTIN_2", "LED_heart"};
        QTest::newRow("a character named like the bank's count")
            << QStringList{"custom_chars_count", "b"} << QString()
            << QStringList{"custom_chars:", "custom_chars_count_2", "b"};
        QTest::newRow("one character names its bank")
            << QStringList{"PI"} << QString() << QStringList{"PI_2_bank:", "PI_2"};
    }
    void banksHandOutEveryNameOnce() {
        QFETCH(QStringList, files);
        QFETCH(QString, prefix);
        QFETCH(QStringList, names);
        std::vector<core::LcdChar> chars;
        for (const QString& f : files) chars.push_back(Named(f.toStdString()));
        QCOMPARE(NamesOf(core::MakeBanks(chars, prefix.toStdString(), false)), names);
    }

    // Many characters of one name get the numbers in order, as few of them do.
    void manyCharactersOfOneNameAreNumberedInOrder() {
        std::vector<core::LcdChar> chars(2000, Named("heart"));
        chars.push_back(Named("heart_7"));
        const std::vector<core::Bank> banks = core::MakeBanks(chars, "", true);
        QCOMPARE(banks.size(), std::size_t{251});
        QCOMPARE(banks.front().name, std::string("custom_chars_0"));
        QCOMPARE(banks.front().chars[0].name, std::string("heart"));
        QCOMPARE(banks.front().chars[1].name, std::string("heart_2"));
        QCOMPARE(banks[249].chars[7].name, std::string("heart_2000"));
        QCOMPARE(banks.back().chars[0].name, std::string("heart_7_2"));
    }
};

QTEST_APPLESS_MAIN(TestIdentifiers)
#include "test_identifiers.moc"
