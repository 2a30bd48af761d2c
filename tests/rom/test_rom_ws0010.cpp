// The four WS0010 font tables as the program decodes them from its data files: glyphs
// checked by eye on the tables' own charts, the rows of the 5 x 10 font, and the relations
// the tables' notes state (FT00 is A00 but for a few codes; FT01 shares FT00's ASCII half).
#include <QtTest>
#include <set>

#include "CharacterRom.h"
#include "PatternArt.h"

// Compares the glyphs RomGlyph returns with expectations written out here: drawings made of text,
// lists of the codes with dots in rows 8 and 9, and equalities between one ROM's glyphs and
// another's. A function ending in _data fills a table, and Qt Test runs the function of the same
// name once for each of its rows. The types used as table columns are declared as metatypes
// because addColumn and QFETCH carry them in QVariant-like storage. The tests share no state, so
// they can run singly or in any order.
Q_DECLARE_METATYPE(TCharPattern)
Q_DECLARE_METATYPE(RomCode)
Q_DECLARE_METATYPE(std::set<int>)

namespace {

// Read only by the test of row 10 and the bit width. The other tests name their ROMs themselves,
// so a ROM added here gets no glyph, tall-code or equality checks.
constexpr RomCode kWs0010[] = {RomCode::FT00, RomCode::FT01, RomCode::FT10, RomCode::FT11};

// Tells which glyph failed inside a loop, where no data row names it. The text ends like "code
// 40"; QVERIFY2 takes it because QByteArray converts to const char*.
QByteArray Where(RomCode rom, int code) {
    return QByteArray(RomCodeText(rom)) + " code " + QByteArray::number(code);
}

// The codes of the ROM with dots in rows 8 or 9 (only the 5 x 10 font shows them).
std::set<int> TallCodes(RomCode rom) {
    std::set<int> codes;
    // Codes 0 to 15 are the user-defined characters of CGRAM, so the ROM's own glyphs start at 16.
    for (int code = 16; code <= 255; ++code) {
        const TCharPattern glyph = RomGlyph(rom, code);
        // The OR is non-zero as soon as either row has one dot.
        if (glyph[8] | glyph[9]) codes.insert(code);
    }
    return codes;
}

// Both ends of a run count: {230, 231} adds two codes, and a single code is written twice, as
// {226, 226}. Overlapping runs merge in the set, and a run whose end lies before its start adds
// nothing.
std::set<int> Codes(std::initializer_list<std::pair<int, int>> runs) {
    std::set<int> codes;
    for (const auto& [first, last] : runs)
        for (int code = first; code <= last; ++code) codes.insert(code);
    return codes;
}

}  // namespace

class TestRomWs0010 : public QObject {
    Q_OBJECT

private slots:
    void glyphsCheckedByEye_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::addColumn<TCharPattern>("glyph");
        // Drawings run from the top row down, "#" for a dot. The whole pattern is compared, so the
        // rows a drawing leaves out must be dark in the glyph too.
        QTest::newRow("FT00 16 Hebrew alef")
            << RomCode::FT00 << 16 << Art({".....", "#...#", ".#..#", ".###.", "#..#.", "#...#"});
        QTest::newRow("FT00 55 seven without a serif")
            << RomCode::FT00 << 55
            << Art({"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."});
        QTest::newRow("FT00 231 g with descender")
            << RomCode::FT00 << 231
            << Art({".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#",
                    ".###."});
        QTest::newRow("FT01 196 c with cedilla")
            << RomCode::FT01 << 196
            << Art({".###.", "#....", "#....", "#....", ".###.", "..#..", ".##.."});
        QTest::newRow("FT01 226 one half, tall")
            << RomCode::FT01 << 226
            << Art({"#...#", "#..#.", "#.#..", ".#...", "#.###", "....#", "..###", "..#..",
                    "..###"});
        // Even the full block is drawn with ten rows, 0 to 9; row 10 stays blank, as a test below
        // demands of all four ROMs.
        QTest::newRow("FT01 255 full 5 x 10 block")
            << RomCode::FT01 << 255
            << Art({"#####", "#####", "#####", "#####", "#####", "#####", "#####", "#####", "#####",
                    "#####"});
        QTest::newRow("FT10 92 cent sign")
            << RomCode::FT10 << 92
            << Art({".....", "..#..", ".###.", "#.#..", "#.#.#", ".###.", "..#.."});
        QTest::newRow("FT10 126 return arrow")
            << RomCode::FT10 << 126 << Art({"....#", "..#.#", ".#..#", "#####", ".#...", "..#.."});
        QTest::newRow("FT10 163 Cyrillic capital zhe")
            << RomCode::FT10 << 163
            << Art({"#.#.#", "#.#.#", "#.#.#", ".###.", "#.#.#", "#.#.#", "#.#.#"});
        QTest::newRow("FT11 18 top of a large bracket")
            << RomCode::FT11 << 18
            << Art({"#####", "#...#", "#...#", ".#..#", ".#...", ".#...", "..#..", "..#..", "..#..",
                    "...#."});
        QTest::newRow("FT11 92 backslash")
            << RomCode::FT11 << 92 << Art({".....", "#....", ".#...", "..#..", "...#.", "....#"});
        QTest::newRow("FT11 214 capital theta")
            << RomCode::FT11 << 214
            << Art({".###.", "#...#", "#...#", "#####", "#...#", "#...#", ".###."});
    }
    void glyphsCheckedByEye() {
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        QFETCH(TCharPattern, glyph);
        // The message is the glyph actually found, printed as a drawing, to be held against the
        // one in the table.
        QVERIFY2(RomGlyph(rom, code) == glyph, qPrintable(ArtText(RomGlyph(rom, code))));
    }

    // The tables' notes list the codes whose 5 x 10 form differs from the 5 x 8 one.
    void rowsEightAndNineHoldDotsOnlyWhereTheTablesSay_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<std::set<int>>("codes");
        QTest::newRow("FT00") << RomCode::FT00
                              << Codes({{226, 226},
                                        {228, 228},
                                        {230, 231},
                                        {234, 234},
                                        {240, 241},
                                        {249, 249},
                                        {255, 255}});
        // These runs make 2 + 9 + 2 + 1 + 4 + 3 = 21 codes. They include 226 and 255, whose
        // drawings above also reach past row 7.
        QTest::newRow("FT01")
            << RomCode::FT01
            << Codes({{225, 226}, {228, 236}, {240, 241}, {245, 245}, {248, 251}, {253, 255}});
        // The empty set is a real expectation: a single dot in row 8 or 9 of any FT10 glyph fails
        // the test.
        QTest::newRow("FT10") << RomCode::FT10 << std::set<int>{};
        QTest::newRow("FT11") << RomCode::FT11
                              << Codes({{18, 25},
                                        {27, 27},
                                        {224, 225},
                                        {228, 229},
                                        {234, 234},
                                        {236, 236},
                                        {238, 238},
                                        {242, 243}});
    }
    void rowsEightAndNineHoldDotsOnlyWhereTheTablesSay() {
        QFETCH(RomCode, rom);
        QFETCH(std::set<int>, codes);
        // Comparing whole sets catches both a listed code without such dots and a tall glyph the
        // list lacks.
        QCOMPARE(TallCodes(rom), codes);
    }

    void rowTenIsBlankAndNoRowHasBitsAboveFour() {
        for (RomCode rom : kWs0010)
            for (int code = 16; code <= 255; ++code) {
                const TCharPattern glyph = RomGlyph(rom, code);
                QVERIFY2(glyph[10] == 0, Where(rom, code));
                // 0x1F is binary 11111, one bit for each of the five columns; a larger value would
                // hold a dot outside the character.
                for (std::uint8_t row : glyph) QVERIFY2(row <= 0x1F, Where(rom, code));
            }
    }

    // FT00 is the A00 layout: outside A00's blank 128..159 it differs at five codes only.
    void ft00DiffersFromA00AtFiveCodes() {
        std::set<int> differ;
        // Codes 16 to 31 are left out because the ROMs differ there too: FT00 has a Hebrew alef at
        // 16, where A00 has no glyph.
        for (int code = 32; code <= 255; ++code)
            if ((code < 128 || code > 159) &&
                RomGlyph(RomCode::FT00, code) != RomGlyph(RomCode::A00, code))
                differ.insert(code);
        // The list is exact, so a sixth difference fails as surely as a missing one. Code 55 is
        // the seven without a serif drawn above.
        QCOMPARE(differ, (std::set<int>{55, 91, 119, 170, 253}));
    }

    void ft01SharesFt00sAsciiHalfAndLeaves16To31Blank() {
        for (int code = 32; code <= 127; ++code)
            QVERIFY2(RomGlyph(RomCode::FT01, code) == RomGlyph(RomCode::FT00, code),
                     Where(RomCode::FT01, code));
        // TCharPattern{} has every row zero, so a single dot in one of these glyphs fails.
        for (int code = 16; code <= 31; ++code)
            QVERIFY2(RomGlyph(RomCode::FT01, code) == TCharPattern{}, Where(RomCode::FT01, code));
    }
};

// Table lookups need no application object. The .moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestRomWs0010)
#include "test_rom_ws0010.moc"
