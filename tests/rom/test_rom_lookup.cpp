// The lookup by ROM code: each code reaches its own ROM's table, codes outside a ROM give
// a blank glyph, the ranges the windows step through, and the stored ROM code text.
#include <QtTest>
#include <climits>

#include "CharacterRom.h"
#include "RomA02.h"
#include "RomWs0010.h"
#include "uLCDmap.h"

Q_DECLARE_METATYPE(TCharPattern)
Q_DECLARE_METATYPE(RomCode)
Q_DECLARE_METATYPE(LoadCharSet)

namespace {

QByteArray Where(RomCode rom, int code) {
    return QByteArray(RomCodeText(rom)) + " code " + QByteArray::number(code);
}

}  // namespace

class TestRomLookup : public QObject {
    Q_OBJECT

private slots:
    void glyphsComeFromTheirOwnTable() {
        for (int code = kCharRomFirst; code <= kCharRomLast; ++code)
            QVERIFY2(RomGlyph(RomCode::A00, code) == CharRom[code], Where(RomCode::A00, code));
        for (int code = kRomA02First; code <= kRomA02Last; ++code)
            QVERIFY2(RomGlyph(RomCode::A02, code) == RomA02Table[code - kRomA02First],
                     Where(RomCode::A02, code));
        const std::pair<RomCode, const RomTable<kRomWs0010First, kRomWs0010Last>*> ws0010[] = {
            {RomCode::FT00, &RomFt00Table},
            {RomCode::FT01, &RomFt01Table},
            {RomCode::FT10, &RomFt10Table},
            {RomCode::FT11, &RomFt11Table}};
        for (const auto& [rom, table] : ws0010)
            for (int code = kRomWs0010First; code <= kRomWs0010Last; ++code)
                QVERIFY2(RomGlyph(rom, code) == (*table)[code - kRomWs0010First], Where(rom, code));
    }

    void definedCodes_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("defined");
        QTest::newRow("A00 0, CGRAM") << RomCode::A00 << 0 << false;
        QTest::newRow("A02 15, CGRAM") << RomCode::A02 << 15 << false;
        QTest::newRow("A00 16") << RomCode::A00 << 16 << false;
        QTest::newRow("A00 31") << RomCode::A00 << 31 << false;
        QTest::newRow("A00 32, space") << RomCode::A00 << 32 << true;
        QTest::newRow("A00 128, blank entry") << RomCode::A00 << 128 << true;
        QTest::newRow("A00 255") << RomCode::A00 << 255 << true;
        QTest::newRow("A02 16") << RomCode::A02 << 16 << true;
        QTest::newRow("A02 255") << RomCode::A02 << 255 << true;
        QTest::newRow("A00 256") << RomCode::A00 << 256 << false;
        QTest::newRow("A02 256") << RomCode::A02 << 256 << false;
        QTest::newRow("A02 -1") << RomCode::A02 << -1 << false;
        QTest::newRow("A00 INT_MIN") << RomCode::A00 << INT_MIN << false;
        QTest::newRow("A02 INT_MAX") << RomCode::A02 << INT_MAX << false;
        QTest::newRow("FT00 15, CGRAM") << RomCode::FT00 << 15 << false;
        QTest::newRow("FT01 16, blank entry") << RomCode::FT01 << 16 << true;
        QTest::newRow("FT10 255") << RomCode::FT10 << 255 << true;
        QTest::newRow("FT11 256") << RomCode::FT11 << 256 << false;
    }
    void definedCodes() {
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        QFETCH(bool, defined);
        QCOMPARE(RomDefines(rom, code), defined);
        if (!defined) QCOMPARE(RomGlyph(rom, code), TCharPattern{});
    }

    // Codes whose glyph differs between the ROMs, looked up in both.
    void theTwoRomsAreNotMixedUp_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::addColumn<TCharPattern>("rows");
        QTest::newRow("A00 65 A") << RomCode::A00 << 65
                                  << TCharPattern{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11};
        QTest::newRow("A02 65 A") << RomCode::A02 << 65
                                  << TCharPattern{0x00, 0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11};
        QTest::newRow("A00 92 Yen sign")
            << RomCode::A00 << 92 << TCharPattern{0x11, 0x0A, 0x1F, 0x04, 0x1F, 0x04, 0x04};
        QTest::newRow("A02 92 backslash")
            << RomCode::A02 << 92 << TCharPattern{0x00, 0x00, 0x10, 0x08, 0x04, 0x02, 0x01};
        QTest::newRow("A00 126 right arrow")
            << RomCode::A00 << 126 << TCharPattern{0x00, 0x04, 0x02, 0x1F, 0x02, 0x04};
        QTest::newRow("A02 126 tilde")
            << RomCode::A02 << 126 << TCharPattern{0x00, 0x00, 0x00, 0x00, 0x0D, 0x12};
        QTest::newRow("A00 160 blank") << RomCode::A00 << 160 << TCharPattern{};
        QTest::newRow("A02 160 double vertical bar")
            << RomCode::A02 << 160 << TCharPattern{0x00, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B};
        QTest::newRow("A00 231 g with descender")
            << RomCode::A00 << 231
            << TCharPattern{0x00, 0x00, 0x0F, 0x11, 0x11, 0x11, 0x0F, 0x01, 0x01, 0x0E};
        QTest::newRow("A02 231 c with cedilla")
            << RomCode::A02 << 231 << TCharPattern{0x00, 0x00, 0x0E, 0x10, 0x11, 0x0E, 0x04, 0x0C};
        QTest::newRow("A00 255 full block")
            << RomCode::A00 << 255
            << TCharPattern{0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F};
        QTest::newRow("A02 255 y with diaeresis")
            << RomCode::A02 << 255 << TCharPattern{0x00, 0x0A, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E};
    }
    void theTwoRomsAreNotMixedUp() {
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        QFETCH(TCharPattern, rows);
        QCOMPARE(RomGlyph(rom, code), rows);
    }

    void ranges_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("standardFirst");
        QTest::addColumn<int>("standardLast");
        QTest::addColumn<int>("extendedFirst");
        QTest::addColumn<int>("extendedLast");
        QTest::newRow("A00") << RomCode::A00 << 32 << 255 << 32 << 127 << 160 << 255;
        QTest::newRow("A02") << RomCode::A02 << 16 << 255 << 16 << 127 << 128 << 255;
        for (RomCode rom : {RomCode::FT00, RomCode::FT01, RomCode::FT10, RomCode::FT11})
            QTest::newRow(RomCodeText(rom)) << rom << 16 << 255 << 16 << 127 << 128 << 255;
    }
    void ranges() {
        QFETCH(RomCode, rom);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, standardFirst);
        QFETCH(int, standardLast);
        QFETCH(int, extendedFirst);
        QFETCH(int, extendedLast);
        QCOMPARE(RomDefinedRange(rom), (RomRange{first, last}));
        QCOMPARE(RomLoadCharSet(rom, LoadCharSet::Standard),
                 (RomRange{standardFirst, standardLast}));
        QCOMPARE(RomLoadCharSet(rom, LoadCharSet::Extended),
                 (RomRange{extendedFirst, extendedLast}));
    }

    // Load Character offers every glyph that shows dots, and nothing the ROM lacks.
    void loadCharSetsHoldEveryVisibleGlyph() {
        for (RomCode rom : kRomCodes) {
            const RomRange standard = RomLoadCharSet(rom, LoadCharSet::Standard);
            const RomRange extended = RomLoadCharSet(rom, LoadCharSet::Extended);
            QVERIFY(standard.last < extended.first);
            for (int code = 0; code <= 255; ++code) {
                const bool offered = standard.Contains(code) || extended.Contains(code);
                if (offered) QVERIFY2(RomDefines(rom, code), Where(rom, code));
                if (RomGlyph(rom, code) != TCharPattern{})
                    QVERIFY2(offered, Where(rom, code) + " has dots but is in no set");
            }
        }
    }

    void codeInOtherSet_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<LoadCharSet>("to");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("expected");
        const auto ext = LoadCharSet::Extended;
        const auto stdSet = LoadCharSet::Standard;
        QTest::newRow("A00 32 -> 160") << RomCode::A00 << ext << 32 << 160;
        QTest::newRow("A00 127 -> 255, full block") << RomCode::A00 << ext << 127 << 255;
        QTest::newRow("A00 160 -> 32") << RomCode::A00 << stdSet << 160 << 32;
        QTest::newRow("A00 255 -> 127") << RomCode::A00 << stdSet << 255 << 127;
        QTest::newRow("A02 16 -> 144") << RomCode::A02 << ext << 16 << 144;
        QTest::newRow("A02 65 A -> 193 A with acute") << RomCode::A02 << ext << 65 << 193;
        QTest::newRow("A02 193 -> 65") << RomCode::A02 << stdSet << 193 << 65;
        QTest::newRow("A02 128 -> 16, the first") << RomCode::A02 << stdSet << 128 << 16;
        QTest::newRow("A02 143 -> 16, the first") << RomCode::A02 << stdSet << 143 << 16;
        QTest::newRow("A02 144 -> 16") << RomCode::A02 << stdSet << 144 << 16;
        QTest::newRow("A02 255 -> 127") << RomCode::A02 << stdSet << 255 << 127;
        QTest::newRow("FT10 65 -> 193") << RomCode::FT10 << ext << 65 << 193;
        QTest::newRow("FT11 143 -> 16, the first") << RomCode::FT11 << stdSet << 143 << 16;
    }
    void codeInOtherSet() {
        QFETCH(RomCode, rom);
        QFETCH(LoadCharSet, to);
        QFETCH(int, code);
        QFETCH(int, expected);
        QCOMPARE(RomCodeInSet(rom, to, code), expected);
    }

    // Whatever set a code comes from, the switch lands inside the other set; in A00, whose
    // two sets are the same size, switching there and back returns the code.
    void switchingSetsStaysInTheTargetSet() {
        for (RomCode rom : kRomCodes) {
            for (LoadCharSet from : {LoadCharSet::Standard, LoadCharSet::Extended}) {
                const LoadCharSet to =
                    from == LoadCharSet::Standard ? LoadCharSet::Extended : LoadCharSet::Standard;
                const RomRange source = RomLoadCharSet(rom, from);
                for (int code = source.first; code <= source.last; ++code) {
                    const int there = RomCodeInSet(rom, to, code);
                    QVERIFY2(RomLoadCharSet(rom, to).Contains(there), Where(rom, code));
                    if (rom == RomCode::A00)
                        QVERIFY2(RomCodeInSet(rom, from, there) == code, Where(rom, code));
                }
            }
        }
    }

    void romCodeTexts_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("known");
        QTest::addColumn<RomCode>("rom");
        QTest::newRow("A00") << QByteArray("A00") << true << RomCode::A00;
        QTest::newRow("A02") << QByteArray("A02") << true << RomCode::A02;
        QTest::newRow("FT00") << QByteArray("FT00") << true << RomCode::FT00;
        QTest::newRow("FT01") << QByteArray("FT01") << true << RomCode::FT01;
        QTest::newRow("FT10") << QByteArray("FT10") << true << RomCode::FT10;
        QTest::newRow("FT11") << QByteArray("FT11") << true << RomCode::FT11;
        QTest::newRow("FT lower case") << QByteArray("ft10") << false << RomCode::A00;
        QTest::newRow("FT short") << QByteArray("FT1") << false << RomCode::A00;
        QTest::newRow("FT of no table") << QByteArray("FT02") << false << RomCode::A00;
        QTest::newRow("missing") << QByteArray() << false << RomCode::A00;
        QTest::newRow("lower case") << QByteArray("a02") << false << RomCode::A00;
        QTest::newRow("leading blank") << QByteArray(" A02") << false << RomCode::A00;
        QTest::newRow("trailing blank") << QByteArray("A02 ") << false << RomCode::A00;
        QTest::newRow("longer") << QByteArray("A020") << false << RomCode::A00;
        QTest::newRow("embedded NUL") << QByteArray("A02\0", 4) << false << RomCode::A00;
        QTest::newRow("unknown code") << QByteArray("A01") << false << RomCode::A00;
    }
    void romCodeTexts() {
        QFETCH(QByteArray, text);
        QFETCH(bool, known);
        QFETCH(RomCode, rom);
        const std::string_view view(text.constData(), size_t(text.size()));
        QCOMPARE(RomCodeFromText(view).has_value(), known);
        QCOMPARE(RomCodeOrDefault(view), rom);
    }

    void romCodeTextReadsBack() {
        for (RomCode rom : kRomCodes) QVERIFY(RomCodeFromText(RomCodeText(rom)) == rom);
        QCOMPARE(QByteArray(RomCodeText(RomCode::A00)), QByteArray("A00"));
        QCOMPARE(QByteArray(RomCodeText(RomCode::A02)), QByteArray("A02"));
        QCOMPARE(QByteArray(RomCodeList()), QByteArray("A00, A02, FT00, FT01, FT10 or FT11"));
    }

    // The rows the chart and the text chart draw: the WS0010 tables keep the 5 x 10 font's
    // rows 8 and 9 where a glyph has them.
    void rowsUsed_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("rows");
        QTest::newRow("A00") << RomCode::A00 << 10;
        QTest::newRow("A02") << RomCode::A02 << 8;
        QTest::newRow("FT00") << RomCode::FT00 << 10;
        QTest::newRow("FT01") << RomCode::FT01 << 10;
        QTest::newRow("FT10") << RomCode::FT10 << 8;
        QTest::newRow("FT11") << RomCode::FT11 << 10;
    }
    void rowsUsed() {
        QFETCH(RomCode, rom);
        QFETCH(int, rows);
        QCOMPARE(RomRowsUsed(rom), rows);
    }
};

QTEST_APPLESS_MAIN(TestRomLookup)
#include "test_rom_lookup.moc"
