// The single-bit routines and the texts derived from a pattern.
#include <QtTest>

#include "SourceText.h"
#include "uBitWise.h"

using namespace uBitWise;

Q_DECLARE_METATYPE(TCharPattern)
Q_DECLARE_METATYPE(FontMode)

class TestBitwiseAndText : public QObject {
    Q_OBJECT

private slots:
    void setAndClearTouchOnlyTheirBit() {
        for (int v = 0; v < 256; ++v) {
            for (int bit = 0; bit < 8; ++bit) {
                std::uint8_t set = static_cast<std::uint8_t>(v), cleared = set;
                SetBit(set, bit);
                ClearBit(cleared, bit);
                QCOMPARE(set, std::uint8_t(v | (1 << bit)));
                QCOMPARE(cleared, std::uint8_t(v & ~(1 << bit)));
            }
        }
    }

    void testAndGetReadOneBit_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("isSet");
        QTest::newRow("$10 bit 4") << 0x10 << 4 << true;
        QTest::newRow("$10 bit 3") << 0x10 << 3 << false;
        QTest::newRow("$80 bit 7") << 0x80 << 7 << true;
        QTest::newRow("$7F bit 7") << 0x7F << 7 << false;
        QTest::newRow("$01 bit 0") << 0x01 << 0 << true;
    }
    void testAndGetReadOneBit() {
        QFETCH(int, value);
        QFETCH(int, bit);
        QFETCH(bool, isSet);
        QCOMPARE(TestBit(static_cast<std::uint8_t>(value), bit), isSet);
        // GetBit gives the bit shifted down, never its weight ($10 at bit 4 is 1, not 16).
        QCOMPARE(GetBit(static_cast<std::uint8_t>(value), bit), std::uint8_t(isSet ? 1 : 0));
    }

    void getBitAgreesWithTestBitForEveryByte() {
        for (int v = 0; v < 256; ++v)
            for (int bit = 0; bit < 8; ++bit)
                QCOMPARE(GetBit(std::uint8_t(v), bit), std::uint8_t(TestBit(std::uint8_t(v), bit)));
    }

    void writeBitLooksAtBitZeroOfStateOnly_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("sets");
        QTest::newRow("0 clears") << 0 << false;
        QTest::newRow("1 sets") << 1 << true;
        QTest::newRow("2 clears") << 2 << false;
        QTest::newRow("3 sets") << 3 << true;
        QTest::newRow("$FE clears") << 0xFE << false;
        QTest::newRow("$FF sets") << 0xFF << true;
    }
    void writeBitLooksAtBitZeroOfStateOnly() {
        QFETCH(int, state);
        QFETCH(bool, sets);
        for (int v = 0; v < 256; ++v) {
            for (int bit = 0; bit < 8; ++bit) {
                std::uint8_t value = static_cast<std::uint8_t>(v);
                WriteBit(value, bit, static_cast<std::uint8_t>(state));
                const int expected = sets ? (v | (1 << bit)) : (v & ~(1 << bit));
                QCOMPARE(value, std::uint8_t(expected));
            }
        }
    }

    void copyBitMovesOneBitAndKeepsTheOtherSeven() {
        for (int s = 0; s < 256; ++s)
            for (int t = 0; t < 256; t += 5)
                for (int sb = 0; sb < 8; ++sb)
                    for (int tb = 0; tb < 8; ++tb) {
                        std::uint8_t target = static_cast<std::uint8_t>(t);
                        CopyBit(static_cast<std::uint8_t>(s), sb, target, tb);
                        const int want = (t & ~(1 << tb)) | (((s >> sb) & 1) << tb);
                        QCOMPARE(target, std::uint8_t(want));
                    }
    }

    void copyBitWithinOneByteReadsTheOldValue() {
        for (int v = 0; v < 256; ++v) {
            std::uint8_t value = static_cast<std::uint8_t>(v);
            CopyBit(value, 3, value, 4);
            QCOMPARE(GetBit(value, 3), GetBit(std::uint8_t(v), 3));
            QCOMPARE(GetBit(value, 4), GetBit(std::uint8_t(v), 3));
            QCOMPARE(value & ~0x10, v & ~0x10);
        }
    }

    void rowValueTextIsDollarAndTwoUpperCaseDigits_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "$00";
        QTest::newRow("14") << 14 << "$0E";
        QTest::newRow("31") << 31 << "$1F";
        QTest::newRow("171") << 0xAB << "$AB";
        QTest::newRow("255") << 255 << "$FF";
    }
    void rowValueTextIsDollarAndTwoUpperCaseDigits() {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(RowValueText(static_cast<std::uint8_t>(value))), text);
    }

    void rowValueTextOfEveryByte() {
        for (int v = 0; v < 256; ++v)
            QCOMPARE(QString::fromStdString(RowValueText(std::uint8_t(v))),
                     QString::asprintf("$%02X", v));
    }

    void sourceLineListsTheRowsInUse_data() {
        QTest::addColumn<TCharPattern>("pattern");
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<QString>("line");
        const TCharPattern letterA{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11,
                                   0x11, 0x00, 0x04, 0x04, 0x04};
        TCharPattern full;
        full.fill(0x1F);
        QTest::newRow("empty 5x7")
            << TCharPattern{} << FontMode::Font5x7 << "Char0 DATA $00,$00,$00,$00,$00,$00,$00,$00";
        QTest::newRow("full 5x10") << full << FontMode::Font5x10
                                   << "Char0 DATA $1F,$1F,$1F,$1F,$1F,$1F,$1F,$1F,$1F,$1F,$1F";
        QTest::newRow("rows 8-10 left out in 5x7")
            << letterA << FontMode::Font5x7 << "Char0 DATA $0E,$11,$11,$11,$1F,$11,$11,$00";
        QTest::newRow("A 5x10") << letterA << FontMode::Font5x10
                                << "Char0 DATA $0E,$11,$11,$11,$1F,$11,$11,$00,$04,$04,$04";
        QTest::newRow("bits 5-7 shown")
            << TCharPattern{0xE4, 0x80, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0} << FontMode::Font5x7
            << "Char0 DATA $E4,$80,$00,$00,$00,$00,$00,$FF";
    }
    void sourceLineListsTheRowsInUse() {
        QFETCH(TCharPattern, pattern);
        QFETCH(FontMode, mode);
        QFETCH(QString, line);
        const QString text = QString::fromStdString(SourceLineText(pattern, mode));
        QCOMPARE(text, line);
        QCOMPARE(text.size(), mode == FontMode::Font5x7 ? 42 : 54);
    }
};

QTEST_APPLESS_MAIN(TestBitwiseAndText)
#include "test_bitwise_and_text.moc"
