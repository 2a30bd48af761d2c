// The big font value: its cells in the controller's order, the split into patterns and ROM
// cells, and one "big_fonts" entry read and written as documented, with its refusals.
#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include "BigFontCells.h"
#include "BigFontFixtures.h"
#include "BigFontJson.h"

// Checks a big font at three depths: the dots of single cells, the split of a whole font into
// numbered patterns and ROM cells, and the JSON entry. The first two work on fonts built by the
// fixtures. The JSON tests take their text from raw strings or the README and pass it through
// Parse before the decoder sees it, so the refusals they look for concern content, not JSON
// syntax.
Q_DECLARE_METATYPE(BigCellSize)

namespace {

// Turns fixture text into the object the decoder takes. Malformed JSON ends the whole process
// through qFatal, because it means a broken fixture and not a failed check.
QJsonObject Parse(const char* json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) qFatal("bad fixture: %s", json);
    return doc.object();
}

// The first JSON example of the README's section on big fonts, exactly as it stands there.
QByteArray ReadmeExample() {
    QFile readme(qEnvironmentVariable("CELVORA_SOURCE_DIR") + "/README.md");
    if (!readme.open(QIODevice::ReadOnly)) qFatal("no README");
    const QByteArray text = readme.readAll();
    const qsizetype section = text.indexOf("## Big fonts");
    // The 8 skips the fence itself: three backticks, "json" and the newline. When no fence follows
    // the heading, indexOf gives -1 and start becomes 7, which the next check catches as lying
    // before the section.
    const qsizetype start = text.indexOf("```json\n", section) + 8;
    if (section < 0 || start < section) qFatal("no big font example in the README");
    return text.mid(start, text.indexOf("```", start) - start);
}

}  // namespace

// The class has no fields, so each slot builds its own fonts and the slots do not depend on their
// order.
class TestBigFont : public QObject {
    Q_OBJECT

private slots:
    void cellSizesAreTheSixTags() {
        QCOMPARE(BigCellSizeList(), std::string("1x2, 2x2, 3x2, 2x3, 3x3, 3x4"));
        for (BigCellSize size : kBigCellSizes)
            QCOMPARE(ParseBigCellSize(BigCellSizeTag(size)), size);
        // The first two are well formed but not among the six sizes; the rest break the form
        // itself, by spaces, a capital X or missing numbers.
        for (const char* text : {"2x1", "4x2", "2 x 2", "2X2", "", "x"})
            QVERIFY(!ParseBigCellSize(text));
    }

    // Each cell of a 3 x 2 glyph marked by its number of lit dots in its top row: cells
    // count row by row from the top, each from the left, and no dot strays into a
    // neighbour.
    void cellsAreNumberedAsTheControllerIsSentThem() {
        // Three cells across and two down make 15 x 16 dots. Art rows 0 and 7 are the first and
        // last dot rows of the upper cells, and row 8 is the first of the lower ones.
        const BigCellSize size{3, 2};
        std::vector<std::string> art(16, std::string(15, '.'));
        art[0] = "#....##...###..";
        art[7] = "#...##....#.#.#";
        art[8] = "####.#####.....";
        const BigGlyph glyph = fixtures::GlyphFromArt(size, "x", art);
        // The leftmost dot is bit 4, so "#...." is 0x10, "##..." is 0x18 and "#.#.#" is 0x15.
        const std::uint8_t top[] = {0x10, 0x18, 0x1C, 0x1E, 0x1F, 0x00};
        const std::uint8_t bottom[] = {0x11, 0x10, 0x15, 0x00, 0x00, 0x00};
        for (int c = 0; c < size.Cells(); ++c) {
            const TCharPattern pattern = BigCellPattern(glyph.dots, size, c);
            QCOMPARE(pattern[0], top[c]);
            QCOMPARE(pattern[7], c < 3 ? bottom[c] : 0);
            BigDots copy = BlankBigDots(size);
            SetBigCellPattern(copy, size, c, pattern);
            QCOMPARE(BigCellPattern(copy, size, c), pattern);
        }
        // Writing all six cells into one glyph must give back the original, so a write that
        // disturbed a cell already set would show here.
        BigDots rebuilt = BlankBigDots(size);
        for (int c = 0; c < size.Cells(); ++c)
            SetBigCellPattern(rebuilt, size, c, BigCellPattern(glyph.dots, size, c));
        QCOMPARE(rebuilt, glyph.dots);
    }

    void splitUsesRomGlyphsAndNumbersPatternsByFirstUse() {
        const TBigFont font = fixtures::Digits3x2();
        const core::BigFontCells cells = core::SplitBigFont(font, RomCode::A00);
        // The seven are the six pieces of "0" and then TD, first met in "2". The blank and the
        // full block match ROM glyphs and take no pattern.
        QCOMPARE(cells.patterns.size(), std::size_t{7});
        // "0" is "CTL T CTR / CBL D CBR": the first six patterns in order.
        for (int c = 0; c < 6; ++c)
            QCOMPARE(cells.glyphCells[0][c], (core::BigCell{core::BigCellKind::Pattern, c}));
        // "1" is "T F B / D F D".
        const std::vector<core::BigCell> one{
            {core::BigCellKind::Pattern, 1}, {core::BigCellKind::Rom, 0xFF},
            {core::BigCellKind::Rom, 0x20},  {core::BigCellKind::Pattern, 4},
            {core::BigCellKind::Rom, 0xFF},  {core::BigCellKind::Pattern, 4}};
        QCOMPARE(cells.glyphCells[1], one);
        // Joining the cells again must lose nothing, neither dots nor names.
        QCOMPARE(core::BigFontOfCells(font, cells, RomCode::A00), font);
        QCOMPARE(core::SplitBigFont(fixtures::FreeDigits3x2(), RomCode::A00).patterns.size(),
                 std::size_t{12});
    }

    void entryRoundTrips() {
        const TBigFont font = core::DecodeBigFont(Parse(ReadmeExample().constData()));
        QCOMPARE(font.name, std::string("thin"));
        QCOMPARE(font.size, (BigCellSize{1, 2}));
        QCOMPARE(font.glyphs.size(), std::size_t{1});
        QCOMPARE(font.glyphs[0].character, std::string("1"));
        // Rows are stored as bits: 0x14 is "#.#.." and 0x1F is a fully lit row.
        QCOMPARE(font.glyphs[0].dots[2], BigDotRow{0x14});
        QCOMPARE(font.glyphs[0].dots[14], BigDotRow{0x1F});
        QCOMPARE(core::EncodeBigFont(font), Parse(ReadmeExample().constData()));
        for (const TBigFont& f : {fixtures::Digits2x2(), fixtures::FreeDigits3x2(),
                                  fixtures::ScaledRomFont("deg", {3, 4}, "\xDF", RomCode::A00)}) {
            TBigFont named = f;
            // The degree sign is one character but two bytes in UTF-8, so the one-character rule
            // must not count bytes. The rename also replaces the lone byte 0xDF of the scaled
            // font, which is not valid UTF-8.
            named.glyphs.back().character = "\xC2\xB0";  // "°"
            QCOMPARE(core::DecodeBigFont(core::EncodeBigFont(named)), named);
        }
    }

    // Each row pairs an entry with the complete message expected, so a change of wording in the
    // decoder must be made here too.
    void badEntriesAreRefusedNamingWhatIsWrong_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << R"({"size": "2x2", "glyphs": []})"
                                 << R"(a big font's name is missing; it needs a "name")";
        QTest::newRow("name not an identifier")
            << R"({"name": "big clock", "size": "2x2", "glyphs": []})"
            << R"(the big font name "big clock" is not an identifier (letters, digits and _ only))";
        QTest::newRow("bad size")
            << R"({"name": "clock", "size": "4x2", "glyphs": []})"
            << R"(big font "clock": the size is "4x2"; a big font's size is one of )"
               "1x2, 2x2, 3x2, 2x3, 3x3, 3x4";
        QTest::newRow("size not text")
            << R"({"name": "clock", "size": 22, "glyphs": []})"
            << R"(big font "clock": the size is 22; a big font's size is one of )"
               "1x2, 2x2, 3x2, 2x3, 3x3, 3x4";
        QTest::newRow("no glyphs") << R"({"name": "clock", "size": "1x2"})"
                                   << R"(big font "clock": it has no "glyphs" list)";
        // The empty "rows" would be wrong as well, so this also fixes that the character is
        // checked before the rows. Until the character is known, the message names the glyph by
        // its index.
        QTest::newRow("two characters")
            << R"({"name": "clock", "size": "1x2", "glyphs": [{"char": "10", "rows": []}]})"
            << R"(big font "clock", glyphs[0]: its "char" is "10"; a glyph stands for one character)";
        QTest::newRow("no character")
            << R"({"name": "clock", "size": "1x2", "glyphs": [{"rows": []}]})"
            << R"(big font "clock", glyphs[0]: its "char" is missing; a glyph )"
               "stands for one character";
        // A 1x2 glyph is one cell wide and two high, which makes 16 rows of 5 dots.
        QTest::newRow("too few rows")
            << R"({"name": "clock", "size": "1x2", "glyphs": [{"char": "1", "rows": [".....", "....."]}]})"
            << R"(big font "clock", glyph "1": it has 2 rows; a 1x2 glyph has 16)";
        // The row count is right here, so the length check is reached. Rows count from 0: the
        // second one, with four dots, is row 1.
        QTest::newRow("row too short")
            << R"({"name": "clock", "size": "1x2", "glyphs": [{"char": "1", "rows": [".....", "....",
                 ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....",
                 ".....", ".....", ".....", ".....", "....."]}]})"
            << R"(big font "clock", glyph "1": row 1 has 4 dots; a 1x2 glyph's rows have 5)";
        QTest::newRow("not a dot")
            << R"({"name": "clock", "size": "1x2", "glyphs": [{"char": "1", "rows": [".....", "..x..",
                 ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....",
                 ".....", ".....", ".....", ".....", "....."]}]})"
            << R"(big font "clock", glyph "1": row 1, dot 2 is "x"; a dot is "#" (lit) or "." (unlit))";
        // A number is refused even though 31 is 0x1F, the bits of a full row.
        QTest::newRow("row not text")
            << R"({"name": "clock", "size": "1x2", "glyphs": [{"char": "1", "rows": [".....", 31,
                 ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....",
                 ".....", ".....", ".....", ".....", "....."]}]})"
            << R"(big font "clock", glyph "1": row 1 is 31, not a string of dots)";
        // The second glyph has no rows, yet the message is about the repeated character, so that
        // check must come before the row count.
        QTest::newRow("same character twice")
            << R"({"name": "clock", "size": "1x2", "glyphs": [
                 {"char": "°", "rows": [".....", ".....", ".....", ".....", ".....", ".....", ".....",
                  ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."]},
                 {"char": "°", "rows": []}]})"
            << R"(big font "clock", glyphs[1] stands for "°", as glyphs[0] does)";
    }
    void badEntriesAreRefusedNamingWhatIsWrong() {
        QFETCH(QString, json);
        QFETCH(QString, message);
        try {
            // The temporary byte array lives until the end of this statement, so the pointer stays
            // valid while Parse reads it.
            core::DecodeBigFont(Parse(json.toUtf8().constData()));
            QFAIL("accepted");
        } catch (const core::BigFontError& e) {
            // The message may hold characters such as "°", so its bytes are read as UTF-8 before
            // comparing.
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
    }
};

// Only values are tested, so no GUI application or display is needed.
QTEST_GUILESS_MAIN(TestBigFont)
#include "test_big_font.moc"
