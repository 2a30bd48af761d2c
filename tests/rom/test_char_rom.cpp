// The built-in glyph table: its layout rules over all 224 entries and some telling glyphs.
#include <QtTest>
#include <set>

#include "uLCDmap.h"

Q_DECLARE_METATYPE(TCharPattern)

namespace {

const std::set<int> kTallGlyphs{226, 228, 230, 231, 234, 240, 241, 249, 255};

bool IsBlankCode(int code) {
    return code == 32 || (code >= 128 && code <= 160) || code == 254;
}

bool AnyDots(const TCharPattern& p, int from, int to) {
    for (int row = from; row <= to; ++row)
        if (p[row] != 0) return true;
    return false;
}

}  // namespace

class TestCharRom : public QObject {
    Q_OBJECT

private slots:
    void tableCoversCodes32To255BackToBack() {
        QCOMPARE(int(CharRomTable.size()), 224);
        QCOMPARE(int(sizeof(CharRomTable)), 2464);
        QCOMPARE(&CharRom[32], &CharRomTable[0]);
        QCOMPARE(&CharRom[255], &CharRomTable[223]);
    }

    void noByteUsesBits5To7() {
        for (int code = kCharRomFirst; code <= kCharRomLast; ++code)
            for (int row = 0; row < kPatternRows; ++row)
                QVERIFY2(CharRom[code][row] <= 0x1F,
                         qPrintable(QString("code %1 row %2").arg(code).arg(row)));
    }

    void blankCodesAreAllZero() {
        for (int code = kCharRomFirst; code <= kCharRomLast; ++code) {
            if (IsBlankCode(code))
                QVERIFY2(CharRom[code] == TCharPattern{},
                         qPrintable(QString("code %1 is not blank").arg(code)));
            else
                QVERIFY2(AnyDots(CharRom[code], 0, 9),
                         qPrintable(QString("code %1 has no dots").arg(code)));
        }
    }

    // Ordinary glyphs keep to rows 0-6; exactly the nine tall ones reach rows 7-9, each
    // of those in every one of them; row 10 is clear everywhere.
    void rowsInUseFollowTheGlyphKind() {
        std::set<int> tall;
        for (int code = kCharRomFirst; code <= kCharRomLast; ++code) {
            const TCharPattern& p = CharRom[code];
            const QString where = QString("code %1").arg(code);
            QVERIFY2(p[10] == 0, qPrintable(where + ": row 10"));
            if (AnyDots(p, 7, 10)) tall.insert(code);
            if (kTallGlyphs.count(code))
                QVERIFY2(p[7] && p[8] && p[9],
                         qPrintable(where + ": a tall glyph with an empty row 7-9"));
        }
        QCOMPARE(tall, kTallGlyphs);
    }

    void compactLettersDifferFromTheirTallForms_data() {
        QTest::addColumn<int>("compact");
        QTest::addColumn<int>("tall");
        QTest::newRow("g") << 103 << 231;
        QTest::newRow("j") << 106 << 234;
        QTest::newRow("p") << 112 << 240;
        QTest::newRow("q") << 113 << 241;
        QTest::newRow("y") << 121 << 249;
    }
    void compactLettersDifferFromTheirTallForms() {
        QFETCH(int, compact);
        QFETCH(int, tall);
        QVERIFY(!AnyDots(CharRom[compact], 7, 10));
        QVERIFY(AnyDots(CharRom[tall], 7, 9));
    }

    void tellingEntries_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<TCharPattern>("rows");
        QTest::newRow("33 exclamation mark")
            << 33 << TCharPattern{0x04, 0x04, 0x04, 0x04, 0x00, 0x00, 0x04};
        QTest::newRow("65 A") << 65 << TCharPattern{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11};
        QTest::newRow("92 Yen sign, not backslash")
            << 92 << TCharPattern{0x11, 0x0A, 0x1F, 0x04, 0x1F, 0x04, 0x04};
        QTest::newRow("103 g, compact")
            << 103 << TCharPattern{0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E};
        QTest::newRow("126 right arrow, not tilde")
            << 126 << TCharPattern{0x00, 0x04, 0x02, 0x1F, 0x02, 0x04};
        QTest::newRow("127 left arrow") << 127 << TCharPattern{0x00, 0x04, 0x08, 0x1F, 0x08, 0x04};
        QTest::newRow("161 ideographic full stop")
            << 161 << TCharPattern{0, 0, 0, 0, 0x1C, 0x14, 0x1C};
        QTest::newRow("177 katakana a")
            << 177 << TCharPattern{0x1F, 0x01, 0x05, 0x06, 0x04, 0x04, 0x08};
        QTest::newRow("222 voiced sound mark") << 222 << TCharPattern{0x04, 0x12, 0x08};
        QTest::newRow("224 alpha") << 224 << TCharPattern{0x00, 0x00, 0x09, 0x15, 0x12, 0x12, 0x0D};
        QTest::newRow("226 beta") << 226 << TCharPattern{0x00, 0x00, 0x0E, 0x11, 0x1E,
                                                         0x11, 0x1E, 0x10, 0x10, 0x10};
        QTest::newRow("231 g with descender")
            << 231 << TCharPattern{0x00, 0x00, 0x0F, 0x11, 0x11, 0x11, 0x0F, 0x01, 0x01, 0x0E};
        QTest::newRow("234 j with descender")
            << 234 << TCharPattern{0x02, 0x00, 0x06, 0x02, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C};
        QTest::newRow("255 full block") << 255 << TCharPattern{0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F,
                                                               0x1F, 0x1F, 0x1F, 0x1F, 0x00};
    }
    void tellingEntries() {
        QFETCH(int, code);
        QFETCH(TCharPattern, rows);
        QCOMPARE(CharRom[code], rows);
    }
};

QTEST_APPLESS_MAIN(TestCharRom)
#include "test_char_rom.moc"
