// Big text on a display: where each character's cells go, the patterns it needs, and what
// it cannot draw (a character the font lacks, cells past the display's edges).
#include <QtTest>

#include "BigFontFixtures.h"
#include "BigText.h"

namespace {

using core::BigCell;
using core::BigCellKind;

// Every cell of the display as the text leaves it: "." untouched, "b" the blank, "F" the
// full block, other ROM codes "r", patterns their number.
QStringList Screen(const core::BigTextLayout& layout, core::DisplaySize size) {
    // Starts with every place untouched, so a place that the layout skips stays a dot.
    QStringList lines(size.rows, QString(size.columns, '.'));
    for (const core::BigTextCell& c : layout.cells) {
        QChar mark = 'r';
        // The kind is tested before the value, because a pattern's value is a slot number and not
        // a ROM code.
        if (c.cell.kind == BigCellKind::Pattern)
            mark = QChar('0' + c.cell.value);
        else if (c.cell.value == 0x20)
            mark = 'b';
        else if (c.cell.value == 0xFF)
            mark = 'F';
        // Indexes without a check, so the layout must have cut off cells outside the display. Two
        // cells at one place would show as the later one.
        lines[c.line][c.column] = mark;
    }
    return lines;
}

// The 3 x 2 digits with their cells. The order of the members matters: cells is split from font,
// so font has to be initialised first. A test that alters font must split it again.
struct Fixture {
    TBigFont font = fixtures::Digits3x2();
    core::BigFontCells cells = core::SplitBigFont(font, RomCode::A00);
    // Column and line count from 0. The display is 16 x 2 unless a test asks for another.
    core::BigTextLayout Layout(const char* text, int column, int line,
                               core::DisplaySize size = {16, 2}) const {
        return core::LayoutBigText(font, cells, text, column, line, size);
    }
};

}  // namespace

// Lays out short texts and compares the whole screen as strings, so a stray or missing cell shows
// up as well as a wrong one.
class TestBigText : public QObject {
    Q_OBJECT

private slots:
    // "1" is "T F B / D F D" and "0" is "CTL T CTR / CBL D CBR": patterns 0 to 5 in the
    // 3 x 2 digits.
    void glyphsStandSideBySideWithoutGaps() {
        const Fixture f;
        const core::BigTextLayout layout = f.Layout("10", 2, 0);
        QVERIFY(layout.problems.empty());
        // Each digit is three columns wide: "1" takes columns 2 to 4 and "0" columns 5 to 7.
        QCOMPARE(Screen(layout, {16, 2}), (QStringList{"..1Fb012........", "..4F4345........"}));
        // Ascending, each number once. In order of first use the list would begin with 1 and 4,
        // from the digit "1".
        QCOMPARE(layout.patterns, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        // Each character's cells in the controller's order, characters in the text's.
        QCOMPARE(layout.cells.front().column, 2);
        // Cell 3 starts the lower row of the "1", and cell 6 starts the "0" at column 2 + 3 = 5.
        QCOMPARE(layout.cells[3].line, 1);
        QCOMPARE(layout.cells[6].column, 5);
    }

    void patternsAreOnlyThoseTheTextUses() {
        const Fixture f;
        // F and B are ROM characters and take no slot, which leaves D, pattern 4, used once.
        QCOMPARE(f.Layout("4", 0, 0).patterns, std::vector<int>{4});  // "F D F / B B F"
        QCOMPARE(f.Layout("", 0, 0).patterns, std::vector<int>{});
        QVERIFY(f.Layout("", 0, 0).cells.empty());
    }

    void spaceIsBlankUnlessTheFontDrawsOne() {
        Fixture f;
        // The space is as wide as a digit, three blank columns, so the second "1" starts at column
        // 6.
        QCOMPARE(Screen(f.Layout("1 1", 0, 0), {16, 2}),
                 (QStringList{"1Fbbbb1Fb.......", "4F4bbb4F4......."}));
        f.font.glyphs[1].character.assign(1, ' ');  // the "1" now stands for a space
        // The cells were split from the font as it was, so they are made again after the change.
        f.cells = core::SplitBigFont(f.font, RomCode::A00);
        QCOMPARE(Screen(f.Layout(" ", 0, 0), {16, 2}),
                 (QStringList{"1Fb.............", "4F4............."}));
    }

    void whatCannotBeDrawnIsReported_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("line");
        QTest::addColumn<QStringList>("screen");
        QTest::addColumn<QStringList>("problems");
        // The degree sign is two bytes in UTF-8 but one character: it takes one place of three
        // columns and is reported once.
        QTest::newRow("a character the font lacks keeps its place blank")
            << "1°1" << 0 << 0 << QStringList{"1Fbbbb1Fb.......", "4F4bbb4F4......."}
            << QStringList{R"(big font "block" has no "°")"};
        QTest::newRow("a missing character is named once")
            << "xx" << 10 << 0 << QStringList{"..........bbbbbb", "..........bbbbbb"}
            << QStringList{R"(big font "block" has no "x")"};
        // Starting at column 8, three digits need columns 8 to 16. The message counts from 1, so
        // it says 9 to 17, and the last digit loses its third column.
        QTest::newRow("past the right edge, cut at it")
            << "111" << 8 << 0 << QStringList{"........1Fb1Fb1F", "........4F44F44F"}
            << QStringList{
                   R"(big text "111" runs past the display's right edge: it needs columns 9 to 17, )"
                   "the display has 16"};
        QTest::newRow("past the bottom edge, cut at it")
            << "1" << 0 << 1 << QStringList{"................", "1Fb............."}
            << QStringList{
                   R"(big text "1" runs past the display's bottom edge: it needs lines 2 to 3, )"
                   "the display has 2"};
        // Column 16 is the first one past the edge, so no cell is left, but the problem is still
        // reported.
        QTest::newRow("wholly off the display")
            << "1" << 16 << 0 << QStringList{"................", "................"}
            << QStringList{
                   R"(big text "1" runs past the display's right edge: it needs columns 17 to 19, )"
                   "the display has 16"};
    }
    void whatCannotBeDrawnIsReported() {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(int, line);
        QFETCH(QStringList, screen);
        QFETCH(QStringList, problems);
        const core::BigTextLayout layout =
            Fixture().Layout(text.toUtf8().constData(), column, line);
        QCOMPARE(Screen(layout, {16, 2}), screen);
        QStringList got;
        for (const std::string& p : layout.problems) got << QString::fromStdString(p);
        QCOMPARE(got, problems);
        for (const core::BigTextCell& c : layout.cells) QVERIFY(c.column < 16 && c.line < 2);
    }

    void aClockOnATallerDisplay() {
        const TBigFont font = fixtures::Digits2x2();
        TBigFont clock = font;
        clock.glyphs.push_back(
            fixtures::GlyphFromArt({2, 2}, ":", std::vector<std::string>(16, "..........")));
        // The colon starts as blank art, ten dots by sixteen. This dot gives it something to draw
        // in its upper left cell.
        SetBigDot(clock.glyphs.back().dots, clock.size, 4, 4, true);
        const core::BigFontCells cells = core::SplitBigFont(clock, RomCode::A00);
        const core::BigTextLayout layout =
            core::LayoutBigText(clock, cells, "12:45", 0, 1, {20, 4});
        QVERIFY(layout.problems.empty());
        // Five characters of 2 x 2 cells, the colon as wide as a digit, give 20 cells over columns
        // 0 to 9.
        QCOMPARE(static_cast<int>(layout.cells.size()), 5 * 4);
        for (const core::BigTextCell& c : layout.cells) QVERIFY(c.line == 1 || c.line == 2);
        QCOMPARE(layout.cells.back().column, 9);
    }
};

QTEST_GUILESS_MAIN(TestBigText)
#include "test_big_text.moc"
