// The European ROM table (A02): where its glyphs sit, its telling entries, and its ASCII
// glyphs checked against the same glyphs of A00.
#include <QtTest>
#include <set>

#include "RomA02.h"
#include "uLCDmap.h"

Q_DECLARE_METATYPE(TCharPattern)

namespace {

const TCharPattern& A02(int code) {
    return RomA02Table[code - kRomA02First];
}

bool AnyDots(const TCharPattern& p, int from, int to) {
    for (int row = from; row <= to; ++row)
        if (p[row] != 0) return true;
    return false;
}

QByteArray Where(int code, int row = -1) {
    return row < 0 ? QByteArray("code ") + QByteArray::number(code)
                   : Where(code) + " row " + QByteArray::number(row);
}

}  // namespace

class TestRomA02 : public QObject {
    Q_OBJECT

private slots:
    void tableCoversCodes16To255() {
        QCOMPARE(kRomA02First, 16);
        QCOMPARE(kRomA02Last, 255);
        QCOMPARE(int(RomA02Table.size()), 240);
    }

    void noByteUsesBits5To7() {
        for (int code = kRomA02First; code <= kRomA02Last; ++code)
            for (int row = 0; row < kPatternRows; ++row)
                QVERIFY2(A02(code)[row] <= 0x1F, Where(code, row));
    }

    // Codes 16 to 31 hold glyphs in this ROM; space is the one blank code.
    void spaceIsTheOnlyBlankGlyph() {
        for (int code = kRomA02First; code <= kRomA02Last; ++code) {
            if (code == 32)
                QVERIFY2(A02(code) == TCharPattern{}, Where(code));
            else
                QVERIFY2(AnyDots(A02(code), 0, 7), Where(code) + " has no dots");
        }
    }

    void noGlyphReachesRows8To10() {
        for (int code = kRomA02First; code <= kRomA02Last; ++code)
            QVERIFY2(!AnyDots(A02(code), 8, 10), Where(code));
    }

    // The ASCII glyphs both ROMs draw alike are one row lower here: a table shifted by a
    // row, or a code slipped to its neighbour, shows up against the other table.
    void sharedAsciiGlyphsSitOneRowLowerThanInA00() {
        const std::set<int> drawnDifferently{65, 83, 91, 92, 103, 105, 109, 119};
        for (int code = 33; code <= 125; ++code) {
            if (drawnDifferently.count(code)) continue;
            const TCharPattern& a00 = CharRom[code];
            const TCharPattern& a02 = A02(code);
            QVERIFY2(a02[0] == 0, Where(code, 0));
            for (int row = 0; row < 7; ++row)
                QVERIFY2(a02[row + 1] == a00[row], Where(code, row + 1));
        }
    }

    void tellingEntries_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<TCharPattern>("rows");
        QTest::newRow("16 right-pointing triangle")
            << 16 << TCharPattern{0x00, 0x08, 0x0C, 0x0E, 0x0F, 0x0E, 0x0C, 0x08};
        QTest::newRow("22 filled circle")
            << 22 << TCharPattern{0x00, 0x00, 0x0E, 0x1F, 0x1F, 0x1F, 0x0E};
        QTest::newRow("28 less-than or equal to")
            << 28 << TCharPattern{0x00, 0x02, 0x04, 0x08, 0x04, 0x02, 0x00, 0x1F};
        QTest::newRow("65 A, pointed")
            << 65 << TCharPattern{0x00, 0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11};
        QTest::newRow("92 backslash, not Yen sign")
            << 92 << TCharPattern{0x00, 0x00, 0x10, 0x08, 0x04, 0x02, 0x01};
        QTest::newRow("95 underscore on the cursor line")
            << 95 << TCharPattern{0, 0, 0, 0, 0, 0, 0, 0x1F};
        QTest::newRow("126 tilde, not right arrow")
            << 126 << TCharPattern{0x00, 0x00, 0x00, 0x00, 0x0D, 0x12};
        QTest::newRow("127 house") << 127 << TCharPattern{0x00, 0x04, 0x0A, 0x11, 0x11, 0x11, 0x1F};
        QTest::newRow("129 Cyrillic De, reaching row 0")
            << 129 << TCharPattern{0x0F, 0x05, 0x05, 0x09, 0x11, 0x1F, 0x11, 0x11};
        QTest::newRow("176 degree sign") << 176 << TCharPattern{0x0C, 0x12, 0x12, 0x12, 0x0C};
        QTest::newRow("192 A with grave")
            << 192 << TCharPattern{0x08, 0x04, 0x04, 0x0A, 0x11, 0x1F, 0x11, 0x11};
        QTest::newRow("199 C with cedilla")
            << 199 << TCharPattern{0x0E, 0x11, 0x10, 0x10, 0x11, 0x0E, 0x02, 0x06};
        QTest::newRow("253 y with acute, accent touching the letter")
            << 253 << TCharPattern{0x00, 0x02, 0x04, 0x11, 0x11, 0x0F, 0x01, 0x0E};
        QTest::newRow("255 y with diaeresis")
            << 255 << TCharPattern{0x00, 0x0A, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E};
    }
    void tellingEntries() {
        QFETCH(int, code);
        QFETCH(TCharPattern, rows);
        QCOMPARE(A02(code), rows);
    }
};

QTEST_APPLESS_MAIN(TestRomA02)
#include "test_rom_a02.moc"
