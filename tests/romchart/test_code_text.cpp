// Character codes as people type them: decimal, "$" hexadecimal, "0x" hexadecimal; the
// code in both notations; and the code as a display text writes it.
#include <QtTest>

#include "CodeText.h"
#include "DisplayText.h"

class CodeTextTest : public QObject {
    Q_OBJECT
private slots:
    void parsesTheWaysCodesAreWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");  // -1: not a code
        QTest::newRow("decimal") << "65" << 65;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("leading zeros") << "0065" << 65;
        QTest::newRow("$ hexadecimal") << "$41" << 65;
        QTest::newRow("$ lower case") << "$e7" << 231;
        QTest::newRow("0x hexadecimal") << "0x41" << 65;
        QTest::newRow("0X and upper case") << "0XE7" << 231;
        QTest::newRow("0x one digit") << "0xF" << 15;
        QTest::newRow("above 255 is the caller's to refuse") << "256" << 256;
        QTest::newRow("four hexadecimal digits") << "$FFFF" << 65535;
        QTest::newRow("five digits") << "12345" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("bare $") << "$" << -1;
        QTest::newRow("bare 0x") << "0x" << -1;
        QTest::newRow("hex letters without a prefix") << "E7" << -1;
        QTest::newRow("decimal with a hex letter") << "6A" << -1;
        QTest::newRow("not a hex digit") << "$G1" << -1;
        QTest::newRow("minus") << "-1" << -1;
        QTest::newRow("plus") << "+1" << -1;
        QTest::newRow("leading blank") << " 65" << -1;
        QTest::newRow("blank inside") << "6 5" << -1;
        QTest::newRow("x without 0") << "x41" << -1;
        QTest::newRow("h suffix") << "41h" << -1;
        QTest::newRow("two prefixes") << "0x$41" << -1;
        QTest::newRow("a character") << "A" << -1;
    }
    void parsesTheWaysCodesAreWritten() {
        QFETCH(QString, text);
        QFETCH(int, code);
        const auto parsed = core::ParseCodeNumber(text.toStdString());
        QCOMPARE(parsed.value_or(-1), code);
    }

    void codeNumbersInBothNotations_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0 ($00)";
        QTest::newRow("65") << 65 << "65 ($41)";
        QTest::newRow("231") << 231 << "231 ($E7)";
        QTest::newRow("255") << 255 << "255 ($FF)";
    }
    void codeNumbersInBothNotations() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(core::CodeNumbersText(code)), text);
    }

    // What a pick types into a display text: four characters that the display reads back
    // as exactly that one code, for every code.
    void displayTextCodesReadBackAsTheirCode() {
        QCOMPARE(QString::fromStdString(core::DisplayCodeText(0x0F)), QStringLiteral("\\x0F"));
        for (int code = 0; code <= 255; ++code) {
            const std::string text = core::DisplayCodeText(code);
            QCOMPARE(text.size(), std::size_t{4});
            const core::DisplayText shown = core::ParseDisplayText(text, {8, 1});
            QVERIFY2(shown.problems.empty(), text.c_str());
            QCOMPARE(int(shown.lines[0][0]), code);
            QCOMPARE(int(shown.lines[0][1]), 32);  // nothing after it
        }
    }
};

QTEST_GUILESS_MAIN(CodeTextTest)
#include "test_code_text.moc"
