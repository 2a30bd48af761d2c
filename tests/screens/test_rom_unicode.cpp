// The characters of the ROM glyphs: which code shows a typed character on each ROM, and the
// reading of every code, checked against the glyph tables themselves.
#include <QtTest>

#include "RomUnicode.h"

// Lets QVariant hold a RomCode, which the test tables need for their "rom" column. The macro has
// to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(RomCode)

namespace {

// A reference to the shared list rather than a copy, so a ROM added there is taken into the round
// trip without a change here.
constexpr auto& kRoms = kRomCodes;

// The loops below check hundreds of codes with the same line, and a failure would otherwise not
// tell which ROM and code it was.
QString Where(RomCode rom, int code) {
    return QString("%1 code %2").arg(RomCodeText(rom)).arg(code);
}

}  // namespace

// The tables pin chosen answers, including those that are easy to get wrong, while the round trip
// goes through all 256 codes of each ROM and holds the lookups in both directions against each
// other and against the glyphs.
class TestRomUnicode : public QObject {
    Q_OBJECT

private slots:
    void codeForCharacter_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<uint>("ch");
        QTest::addColumn<int>("code");  // -1: the ROM has no glyph for it
        // Several literals look alike but are different characters: the micro sign and the Greek
        // mu, the Latin A and the Cyrillic capital a, the Latin o and the Cyrillic one. Retyping
        // one from a keyboard can turn a row into a test of something else, so keep the exact
        // character its description names.
        const struct {
            RomCode rom;
            char32_t ch;
            int code;
            const char* what;
        } rows[] = {
            {RomCode::A00, U'A', 65, "A00 ASCII letter"},
            {RomCode::A00, U'°', 0xDF, "A00 degree sign"},
            {RomCode::A00, U'ä', 0xE1, "A00 a with diaeresis"},
            {RomCode::A00, U'µ', 0xE4, "A00 micro sign"},
            {RomCode::A00, U'μ', 0xE4, "A00 Greek mu, an alias of the micro sign"},
            {RomCode::A00, U'Ω', 0xF4, "A00 omega"},
            {RomCode::A00, U'¥', 0x5C, "A00 yen where ASCII has the backslash"},
            {RomCode::A00, U'\\', -1, "A00 has no backslash"},
            {RomCode::A00, U'~', -1, "A00 has no tilde (126 is an arrow)"},
            {RomCode::A00, U'→', 126, "A00 right arrow"},
            {RomCode::A00, U'g', 103, "A00 g: the 5 x 8 form before the 5 x 10 one"},
            {RomCode::A00, U'ア', 0xB1, "A00 katakana a"},
            {RomCode::A00, U'ｱ', 0xB1, "A00 halfwidth katakana a, an alias"},
            {RomCode::A00, U'é', -1, "A00 has no e with acute"},
            {RomCode::A00, U'ß', -1, "A00 has beta, not sharp s"},
            {RomCode::A00, U'ą', -1, "A00 has no a with ogonek"},
            {RomCode::A02, U'A', 65, "A02 ASCII letter"},
            {RomCode::A02, U'\\', 92, "A02 backslash"},
            {RomCode::A02, U'~', 126, "A02 tilde"},
            {RomCode::A02, U'é', 0xE9, "A02 Latin-1 e with acute"},
            {RomCode::A02, U'ß', 0xDF, "A02 sharp s"},
            {RomCode::A02, U'°', 0xB0, "A02 degree sign"},
            {RomCode::A02, U'ä', 0xE4, "A02 a with diaeresis"},
            {RomCode::A02, U'Ø', 0xD8, "A02 O with stroke (uncertain, still found)"},
            {RomCode::A02, U'Ф', 0xD8, "A02 Cyrillic ef, an alias"},
            {RomCode::A02, U'ア', -1, "A02 has no katakana"},
            {RomCode::A02, U'ą', -1, "A02 has no a with ogonek"},
            {RomCode::A02, U'€', -1, "A02 has no euro sign"},
            {RomCode::FT00, U'A', 65, "FT00 ASCII letter"},
            {RomCode::FT00, U'¥', 92, "FT00 yen, as A00"},
            {RomCode::FT00, U'א', 16, "FT00 Hebrew alef below the space"},
            {RomCode::FT00, U'ת', 138, "FT00 Hebrew tav"},
            {RomCode::FT00, U'ア', 0xB1, "FT00 katakana a"},
            {RomCode::FT00, U'ä', 0xE1, "FT00 a with diaeresis, as A00"},
            {RomCode::FT00, U'Ω', 0xF4, "FT00 omega"},
            {RomCode::FT00, U'Ж', -1, "FT00 has no Cyrillic zhe"},
            {RomCode::FT00, U'\\', -1, "FT00 has no backslash"},
            {RomCode::FT00, U'é', -1, "FT00 has no e with acute"},
            {RomCode::FT01, U'A', 65, "FT01 ASCII letter"},
            {RomCode::FT01, U'¥', 92, "FT01 yen where ASCII has the backslash"},
            {RomCode::FT01, U'\\', 218, "FT01 backslash, moved to 218"},
            {RomCode::FT01, U'é', 150, "FT01 e with acute"},
            {RomCode::FT01, U'ä', 158, "FT01 a with diaeresis"},
            {RomCode::FT01, U'ß', 195, "FT01 sharp s"},
            {RomCode::FT01, U'Ω', 244, "FT01 omega"},
            {RomCode::FT01, U'Я', 237, "FT01 Cyrillic capital ya"},
            {RomCode::FT01, U'Ф', 248, "FT01 Cyrillic ef, an alias of phi"},
            {RomCode::FT01, U'Ж', -1, "FT01 has no zhe"},
            {RomCode::FT01, U'ア', -1, "FT01 has no katakana"},
            {RomCode::FT10, U'A', 65, "FT10 ASCII letter"},
            {RomCode::FT10, U'Ж', 163, "FT10 Cyrillic capital zhe"},
            {RomCode::FT10, U'ж', 182, "FT10 Cyrillic small zhe"},
            {RomCode::FT10, U'Я', 177, "FT10 Cyrillic capital ya"},
            {RomCode::FT10, U'щ', 230, "FT10 Cyrillic small shcha"},
            {RomCode::FT10, U'А', 65, "FT10 Cyrillic capital a, drawn as the Latin A"},
            {RomCode::FT10, U'о', 111, "FT10 Cyrillic small o, drawn as the Latin o"},
            {RomCode::FT10, U'ä', 148, "FT10 a with diaeresis"},
            {RomCode::FT10, U'À', 16, "FT10 A with grave below the space"},
            {RomCode::FT10, U'¢', 92, "FT10 cent where ASCII has the backslash"},
            {RomCode::FT10, U'\\', -1, "FT10 has no backslash"},
            {RomCode::FT10, U'Ω', -1, "FT10 has no omega"},
            {RomCode::FT10, U'ア', -1, "FT10 has no katakana"},
            {RomCode::FT11, U'A', 65, "FT11 ASCII letter"},
            {RomCode::FT11, U'\\', 92, "FT11 backslash"},
            {RomCode::FT11, U'~', 126, "FT11 tilde"},
            {RomCode::FT11, U'±', 16, "FT11 plus-minus below the space"},
            {RomCode::FT11, U'é', 130, "FT11 e with acute, as code page 437"},
            {RomCode::FT11, U'Ω', 222, "FT11 omega"},
            {RomCode::FT11, U'μ', 234, "FT11 Greek mu, an alias of the micro sign"},
            {RomCode::FT11, U'Ж', -1, "FT11 has no zhe"},
            {RomCode::FT11, U'ß', -1, "FT11 has no sharp s"},
            {RomCode::A02, U'\t', -1, "a tab is no glyph"},
            {RomCode::A02, U'\0', -1, "U+0000 is no glyph"},
        };
        // The cast makes the value's type that of the "ch" column, which Qt Test checks as each
        // row is filled; the test turns it back into a char32_t.
        for (const auto& r : rows) QTest::newRow(r.what) << r.rom << uint(r.ch) << r.code;
    }
    // Asks both lookups for the same character and requires them to agree: the list is empty
    // exactly when the single lookup finds nothing, and otherwise begins with the code it gives.
    void codeForCharacter() {
        QFETCH(RomCode, rom);
        QFETCH(uint, ch);
        QFETCH(int, code);
        const auto found = RomCodeForCharacter(rom, char32_t(ch));
        // An empty result is turned into -1, so that found and not found go through one
        // comparison: the Latin A gives 65 on A02, while katakana a gives -1 there.
        QCOMPARE(found ? int(*found) : -1, code);
        const std::vector<std::uint8_t> all = RomCodesForCharacter(rom, char32_t(ch));
        QCOMPARE(all.empty(), code < 0);
        if (code >= 0) QCOMPARE(int(all.front()), code);
    }

    // The lower code comes first, and the second form lies 128 above it: 103 and 231 for g, 121
    // and 249 for y. An alias lists the code of the glyph it shares, here 0xD8, and a character
    // the ROM does not have gives an empty list.
    void everyCodeOfACharacterIsListedPrimaryFirst() {
        QCOMPARE(RomCodesForCharacter(RomCode::A00, U'g'), (std::vector<std::uint8_t>{103, 231}));
        QCOMPARE(RomCodesForCharacter(RomCode::A00, U'y'), (std::vector<std::uint8_t>{121, 249}));
        QCOMPARE(RomCodesForCharacter(RomCode::A02, U'Ф'), (std::vector<std::uint8_t>{0xD8}));
        QCOMPARE(RomCodesForCharacter(RomCode::A02, U'ア'), std::vector<std::uint8_t>{});
    }

    // Code -> character -> code comes back to the code, or to a lower code with the same
    // reading (the 5 x 10 forms of g, j, p, q and y); every reading belongs to a glyph the
    // ROM defines and that shows dots (the space aside), so the readings line up with the
    // glyph tables.
    void readingsRoundTripAndMatchTheGlyphs() {
        for (RomCode rom : kRoms) {
            int readings = 0;
            for (int code = 0; code < 256; ++code) {
                const auto ch = RomCharacterOfCode(rom, code);
                // Codes without a reading are passed over here; a sample of them is checked in
                // codesWithoutAReading.
                if (!ch) continue;
                ++readings;
                QVERIFY2(RomDefines(rom, code), qPrintable(Where(rom, code)));
                // A reading on an empty pattern would mean that the two tables have slipped
                // against each other; only a space may rightly show no dots.
                if (*ch != U' ')
                    QVERIFY2(RomGlyph(rom, code) != TCharPattern{}, qPrintable(Where(rom, code)));
                const auto back = RomCodeForCharacter(rom, *ch);
                // Has to come before the next check, which uses the value: QVERIFY2 leaves the
                // test on failure, so an empty result is never read.
                QVERIFY2(back, qPrintable(Where(rom, code)));
                // For A00 code 231 the reading is g, which leads back to 103: lower than 231, and
                // read as g too. A higher code, or one with another reading, would fail.
                QVERIFY2(*back <= code && RomCharacterOfCode(rom, *back) == ch,
                         qPrintable(Where(rom, code)));
                // The code the loop started from must be in the full list even when it is not the
                // primary one, as with 231 above.
                const std::vector<std::uint8_t> all = RomCodesForCharacter(rom, *ch);
                QVERIFY2(std::find(all.begin(), all.end(), code) != all.end(),
                         qPrintable(Where(rom, code)));
            }
            // Guards the loop itself: if the lookup gave no readings, each code would be skipped
            // and the test would pass without having checked anything.
            QVERIFY2(readings > 180, qPrintable(QString("only %1 readings").arg(readings)));
        }
    }

    // The rows cover different reasons for having no reading: CGRAM codes, whose picture the
    // program loads, blank cells, glyphs that no single character stands for, and numbers just
    // outside 0 to 255, which must give an empty result and not wrap round to another code.
    void codesWithoutAReading_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::newRow("A00 CGRAM code") << RomCode::A00 << 3;
        QTest::newRow("A02 CGRAM code") << RomCode::A02 << 15;
        QTest::newRow("A00 blank 128") << RomCode::A00 << 128;
        QTest::newRow("A00 superscript minus one") << RomCode::A00 << 233;
        QTest::newRow("FT00 superscript minus one") << RomCode::FT00 << 233;
        QTest::newRow("FT01 blank 16") << RomCode::FT01 << 16;
        QTest::newRow("FT10 \"10\" in one cell") << RomCode::FT10 << 123;
        QTest::newRow("FT11 bold R") << RomCode::FT11 << 248;
        QTest::newRow("below 0") << RomCode::A02 << -1;
        QTest::newRow("past 255") << RomCode::A02 << 256;
    }
    // Where there is no reading there is nothing to doubt, so the uncertain mark must be off as
    // well, also for -1 and 256.
    void codesWithoutAReading() {
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        QCOMPARE(RomCharacterOfCode(rom, code), std::nullopt);
        QVERIFY(!RomCharacterUncertain(rom, code));
    }

    // The mark belongs to a ROM and a code together: 237 is uncertain on A00 but not on A02. It
    // does not hide the reading either, as A02 code 216 is the 0xD8 that the table above still
    // finds for the O with stroke.
    void uncertainReadingsAreMarked() {
        for (int code : {237, 238, 242}) QVERIFY(RomCharacterUncertain(RomCode::A00, code));
        for (int code : {143, 216}) QVERIFY(RomCharacterUncertain(RomCode::A02, code));
        for (int code : {65, 0xDF, 0xE1, 0xF4}) QVERIFY(!RomCharacterUncertain(RomCode::A00, code));
        QVERIFY(!RomCharacterUncertain(RomCode::A02, 237));
        for (int code : {139, 159, 238}) QVERIFY(RomCharacterUncertain(RomCode::FT00, code));
        for (int code : {154, 222, 251}) QVERIFY(RomCharacterUncertain(RomCode::FT01, code));
        for (int code : {136, 215, 237}) QVERIFY(RomCharacterUncertain(RomCode::FT10, code));
        for (int code : {24, 127, 255}) QVERIFY(RomCharacterUncertain(RomCode::FT11, code));
        // A plain letter, 65 for A, shows that these ROMs do not simply mark everything as
        // uncertain.
        for (RomCode rom : {RomCode::FT00, RomCode::FT01, RomCode::FT10, RomCode::FT11})
            QVERIFY(!RomCharacterUncertain(rom, 65));
    }

    // Collects the characters without a code instead of stopping at the first, so a failure shows
    // the whole list. It is in code order, and so is the expected text.
    void a02CoversLatin1() {
        QStringList missing;
        // Begins after U+00A0, the no-break space. Of the 95 characters from U+00A1 to U+00FF, six
        // are expected to have no code, which leaves 89 that A02 must find.
        for (char32_t ch = 0xA1; ch <= 0xFF; ++ch)
            if (!RomCodeForCharacter(RomCode::A02, ch)) missing << QString::fromUcs4(&ch, 1);
        // The spacing accents and the soft hyphen have no glyph of their own.
        QCOMPARE(missing.join(' '), QString::fromUtf8("¨ ¬ \u00AD ¯ ´ ¸"));
    }
};

QTEST_APPLESS_MAIN(TestRomUnicode)
#include "test_rom_unicode.moc"
