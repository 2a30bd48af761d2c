// The glyph names: telling names in every ROM, a name for every entry, "blank" exactly for
// the blank entries, and no two glyphs of one ROM under the same name.
#include <QtTest>
#include <map>
#include <string>

#include "GlyphNames.h"

Q_DECLARE_METATYPE(RomCode)

namespace {

QByteArray Where(RomCode rom, int code) {
    return QByteArray(RomCodeText(rom)) + " code " + QByteArray::number(code) + " \"" +
           RomGlyphName(rom, code) + "\"";
}

}  // namespace

class TestGlyphNames : public QObject {
    Q_OBJECT

private slots:
    void tellingNames_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("name");
        const auto a00 = RomCode::A00;
        const auto a02 = RomCode::A02;
        QTest::newRow("A00 32") << a00 << 32 << QByteArray("space");
        QTest::newRow("A00 33") << a00 << 33 << QByteArray("exclamation mark");
        QTest::newRow("A00 65") << a00 << 65 << QByteArray("A");
        QTest::newRow("A00 92") << a00 << 92 << QByteArray("Yen sign");
        QTest::newRow("A00 103") << a00 << 103 << QByteArray("g");
        QTest::newRow("A00 126") << a00 << 126 << QByteArray("right arrow");
        QTest::newRow("A00 128") << a00 << 128 << QByteArray("blank");
        QTest::newRow("A00 175") << a00 << 175 << QByteArray("small katakana tsu");
        QTest::newRow("A00 177") << a00 << 177 << QByteArray("katakana a");
        QTest::newRow("A00 221") << a00 << 221 << QByteArray("katakana n");
        QTest::newRow("A00 224") << a00 << 224 << QByteArray("alpha");
        QTest::newRow("A00 231") << a00 << 231 << QByteArray("g with descender");
        QTest::newRow("A00 246") << a00 << 246 << QByteArray("capital sigma");
        QTest::newRow("A00 254") << a00 << 254 << QByteArray("blank");
        QTest::newRow("A00 255") << a00 << 255 << QByteArray("full block");
        QTest::newRow("A02 16") << a02 << 16 << QByteArray("right-pointing triangle");
        QTest::newRow("A02 22") << a02 << 22 << QByteArray("filled circle");
        QTest::newRow("A02 28") << a02 << 28 << QByteArray("less-than or equal to");
        QTest::newRow("A02 32") << a02 << 32 << QByteArray("space");
        QTest::newRow("A02 92") << a02 << 92 << QByteArray("backslash");
        QTest::newRow("A02 126") << a02 << 126 << QByteArray("tilde");
        QTest::newRow("A02 130") << a02 << 130 << QByteArray("Cyrillic capital letter zhe");
        QTest::newRow("A02 148") << a02 << 148 << QByteArray("capital sigma");
        QTest::newRow("A02 165") << a02 << 165 << QByteArray("Yen sign");
        QTest::newRow("A02 192") << a02 << 192 << QByteArray("A with grave");
        QTest::newRow("A02 224") << a02 << 224 << QByteArray("a with grave");
        QTest::newRow("A02 255") << a02 << 255 << QByteArray("y with diaeresis");
        QTest::newRow("FT00 16") << RomCode::FT00 << 16 << QByteArray("Hebrew letter alef");
        QTest::newRow("FT00 92, as A00") << RomCode::FT00 << 92 << QByteArray("Yen sign");
        QTest::newRow("FT00 177, as A00") << RomCode::FT00 << 177 << QByteArray("katakana a");
        QTest::newRow("FT01 16") << RomCode::FT01 << 16 << QByteArray("blank");
        QTest::newRow("FT01 196") << RomCode::FT01 << 196 << QByteArray("c with cedilla");
        QTest::newRow("FT01 189") << RomCode::FT01 << 189 << QByteArray("fraction one half");
        QTest::newRow("FT01 226") << RomCode::FT01 << 226 << QByteArray("fraction one half, tall");
        QTest::newRow("FT10 92") << RomCode::FT10 << 92 << QByteArray("cent sign");
        QTest::newRow("FT10 163") << RomCode::FT10 << 163
                                  << QByteArray("Cyrillic capital letter zhe");
        QTest::newRow("FT10 199") << RomCode::FT10 << 199 << QByteArray("Cyrillic small letter ya");
        QTest::newRow("FT11 92") << RomCode::FT11 << 92 << QByteArray("backslash");
        QTest::newRow("FT11 214") << RomCode::FT11 << 214 << QByteArray("capital theta");
        QTest::newRow("FT11 230") << RomCode::FT11 << 230 << QByteArray("theta");
    }
    void tellingNames() {
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        QFETCH(QByteArray, name);
        QCOMPARE(QByteArray(RomGlyphName(rom, code)), name);
    }

    void codesOutsideARomHaveNoName_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::newRow("A00 0") << RomCode::A00 << 0;
        QTest::newRow("A00 31") << RomCode::A00 << 31;
        QTest::newRow("A02 15") << RomCode::A02 << 15;
        QTest::newRow("A02 256") << RomCode::A02 << 256;
        QTest::newRow("A00 -1") << RomCode::A00 << -1;
        QTest::newRow("FT00 15") << RomCode::FT00 << 15;
        QTest::newRow("FT11 256") << RomCode::FT11 << 256;
    }
    void codesOutsideARomHaveNoName() {
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        QCOMPARE(QByteArray(RomGlyphName(rom, code)), QByteArray());
    }

    // Every entry has a name made for speaking and showing: plain words, no stray blanks;
    // "blank" names exactly the entries without dots other than space.
    void everyEntryHasAName() {
        for (RomCode rom : kRomCodes) {
            const RomRange range = RomDefinedRange(rom);
            for (int code = range.first; code <= range.last; ++code) {
                const QByteArray name = RomGlyphName(rom, code);
                QVERIFY2(!name.isEmpty(), Where(rom, code));
                QVERIFY2(name.trimmed() == name && !name.contains("  "), Where(rom, code));
                for (char c : name) QVERIFY2(c >= ' ' && c <= '~', Where(rom, code));
                const bool noDots = RomGlyph(rom, code) == TCharPattern{};
                QVERIFY2((name == "blank") == (noDots && code != 32), Where(rom, code));
            }
        }
    }

    // Only "blank" and the few glyphs nobody has identified share a name.
    void noTwoGlyphsOfOneRomShareAName() {
        for (RomCode rom : kRomCodes) {
            std::map<std::string, int> seen;
            const RomRange range = RomDefinedRange(rom);
            for (int code = range.first; code <= range.last; ++code) {
                const std::string name = RomGlyphName(rom, code);
                if (name == "blank" || name == "unidentified symbol") continue;
                const auto [it, fresh] = seen.emplace(name, code);
                QVERIFY2(fresh,
                         Where(rom, code) + " is also code " + QByteArray::number(it->second));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestGlyphNames)
#include "test_glyph_names.moc"
