// Fit to Eight: exact fits of fonts that have one, the ROM's glyphs as free cells, and fonts
// over the budget against the best fit an exhaustive search finds.
#include <QtTest>
#include <set>

#include "BigFontFit.h"
#include "BigFontFixtures.h"
#include "ExhaustiveFit.h"

// Fits fonts under a budget of pattern slots and checks the result from several sides. Fonts,
// budgets and ROM codes come as QTest rows, which is why the two types are registered as
// metatypes. CheckWellFormed recounts what a fit claims; the exact cases are then held against
// SplitBigFont and the over-budget ones against an exhaustive search. A failed check inside
// CheckWellFormed returns from that helper alone, so the calling test runs on, though it is still
// counted as failed.
Q_DECLARE_METATYPE(TBigFont)
Q_DECLARE_METATYPE(RomCode)

namespace {

// What every fit must be, exact or not: no more patterns than budget, none of them a ROM
// glyph or another pattern, the fitted font what its cells show, and its wrong dots
// counted right.
void CheckWellFormed(const TBigFont& font, const core::BigFontFit& fit, int budget, RomCode rom) {
    // A negative budget would fail here even with no patterns, as 0 <= -1 is false, so the -1 case
    // further down compares cells instead of coming through this helper.
    QVERIFY(static_cast<int>(fit.cells.patterns.size()) <= budget);
    // The set drops duplicates, so the sizes agree only when no two patterns are equal.
    std::set<TCharPattern> distinct(fit.cells.patterns.begin(), fit.cells.patterns.end());
    QCOMPARE(distinct.size(), fit.cells.patterns.size());
    for (const core::RomCellGlyph& g : core::RomCellGlyphs(rom))
        QVERIFY(!distinct.contains(g.rows));
    // Once the fitted font is known to follow from the cells, the dot checks below are checks of
    // the cells too.
    QCOMPARE(fit.fitted, core::BigFontOfCells(font, fit.cells, rom));
    QCOMPARE(fit.cells.glyphCells.size(), font.glyphs.size());
    int wrong = 0;
    for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
        QCOMPARE(fit.fitted.glyphs[g].character, font.glyphs[g].character);
        // Counted from the two drawings, not from fit.wrong, so that the fit's own total has
        // something independent to agree with.
        wrong += BigDotsDifference(font.glyphs[g].dots, fit.fitted.glyphs[g].dots);
        // The exclusive or leaves a bit set where drawing and fit differ: 11000 drawn and 11100
        // shown give 00100.
        for (std::size_t y = 0; y < font.glyphs[g].dots.size(); ++y)
            QCOMPARE(fit.wrong[g][y], font.glyphs[g].dots[y] ^ fit.fitted.glyphs[g].dots[y]);
    }
    QCOMPARE(fit.wrongDots, wrong);
    // Exact() has to agree in both directions: true without wrong dots, false from the first one
    // on.
    QCOMPARE(fit.Exact(), wrong == 0);
}

// A 1 x 2 glyph whose upper cell is a ROM character and whose lower cell is the ROM's blank.
TBigFont RomLetterFont(RomCode rom, int code) {
    // Sizes are columns, then rows, so {1, 2} is one cell above another. The character stays "A"
    // whatever code is drawn.
    TBigFont font{"letters", {1, 2}, {{"A", BlankBigDots({1, 2})}}};
    // Cell 0 is the upper one. Cell 1 keeps its blank dots, which the ROM's blank matches, so
    // neither cell needs a pattern.
    SetBigCellPattern(font.glyphs[0].dots, font.size, 0, RomGlyph(rom, code));
    return font;
}

}  // namespace

class TestBigFontFit : public QObject {
    Q_OBJECT

private slots:
    void fontsDrawnFromFewPiecesFitExactly_data() {
        QTest::addColumn<TBigFont>("font");
        QTest::addColumn<int>("budget");
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("patterns");
        QTest::newRow("2x2 digits, eight pieces")
            << fixtures::Digits2x2() << 8 << RomCode::A00 << 8;
        QTest::newRow("3x2 digits, seven pieces")
            << fixtures::Digits3x2() << 8 << RomCode::A00 << 7;
        QTest::newRow("3x2 digits in seven slots")
            << fixtures::Digits3x2() << 7 << RomCode::A00 << 7;
        // A02 has no full block: it takes a slot of its own.
        QTest::newRow("3x2 digits under A02") << fixtures::Digits3x2() << 8 << RomCode::A02 << 8;
        QTest::newRow("a ROM letter needs no slot")
            << RomLetterFont(RomCode::A00, 'A') << 0 << RomCode::A00 << 0;
        QTest::newRow("an empty font") << TBigFont{"none", {3, 4}, {}} << 8 << RomCode::A00 << 0;
    }
    void fontsDrawnFromFewPiecesFitExactly() {
        QFETCH(TBigFont, font);
        QFETCH(int, budget);
        QFETCH(RomCode, rom);
        QFETCH(int, patterns);
        const core::BigFontFit fit = core::FitBigFont(font, budget, rom);
        CheckWellFormed(font, fit, budget, rom);
        QVERIFY(fit.Exact());
        QCOMPARE(fit.fitted, font);
        // The count is compared exactly: seven pieces must give seven patterns even when the
        // budget is eight.
        QCOMPARE(static_cast<int>(fit.cells.patterns.size()), patterns);
        QCOMPARE(fit.cells, core::SplitBigFont(font, rom));
    }

    void romGlyphsAreTheCellsTheyMatch() {
        const core::BigFontFit a00 = core::FitBigFont(fixtures::Digits3x2(), 8, RomCode::A00);
        const core::BigCell full{core::BigCellKind::Rom, 0xFF}, blank{core::BigCellKind::Rom, 0x20};
        // "4" is "F D F / B B F".
        const std::vector<core::BigCell>& four = a00.cells.glyphCells[4];
        // Cells run left to right, upper row first. With three columns, index 3 starts the lower
        // row and index 5 ends it.
        QCOMPARE(four[0], full);
        QCOMPARE(four[3], blank);
        QCOMPARE(four[5], full);
        QCOMPARE(core::FitBigFont(RomLetterFont(RomCode::A02, 0xC4), 0, RomCode::A02)
                     .cells.glyphCells[0][0],
                 (core::BigCell{core::BigCellKind::Rom, 0xC4}));
    }

    void withoutSlotsEveryCellIsItsNearestRomGlyph() {
        const TBigFont font = fixtures::Digits2x2();
        const core::BigFontFit fit = core::FitBigFont(font, 0, RomCode::A00);
        CheckWellFormed(font, fit, 0, RomCode::A00);
        // These digits need eight patterns, so with no slots the fit has to be inexact.
        QVERIFY(!fit.Exact());
        for (const auto& cells : fit.cells.glyphCells)
            for (const core::BigCell& cell : cells) QCOMPARE(cell.kind, core::BigCellKind::Rom);
        // Without patterns to share, each cell can be chosen on its own, so the nearest glyphs
        // already give the minimum. Hence equality here, not the 2 % allowed below.
        QCOMPARE(fit.wrongDots, fixtures::ExhaustiveFit::FewestWrongDots(font, 0, RomCode::A00));
    }

    void slotsBeyondTheControllersEightAreNotUsed() {
        const TBigFont font = fixtures::FreeDigits3x2();
        // Twelve slots must act as eight and -1 as none. Comparing cells, not wrong dots, shows
        // that the same choices were made.
        QCOMPARE(core::FitBigFont(font, 12, RomCode::A00).cells,
                 core::FitBigFont(font, 8, RomCode::A00).cells);
        QCOMPARE(core::FitBigFont(font, -1, RomCode::A00).cells,
                 core::FitBigFont(font, 0, RomCode::A00).cells);
    }

    // Within 2 % of the fewest wrong dots there can be; never fewer (that would be a
    // miscount on one side or the other).
    void fontsOverTheBudgetComeCloseToTheBest_data() {
        QTest::addColumn<TBigFont>("font");
        QTest::addColumn<int>("budget");
        QTest::addColumn<RomCode>("rom");
        QTest::newRow("free 3x2 digits in 8") << fixtures::FreeDigits3x2() << 8 << RomCode::A00;
        QTest::newRow("free 3x2 digits in 7") << fixtures::FreeDigits3x2() << 7 << RomCode::A00;
        QTest::newRow("free 3x2 digits in 6") << fixtures::FreeDigits3x2() << 6 << RomCode::A00;
        QTest::newRow("free 3x2 digits in 4") << fixtures::FreeDigits3x2() << 4 << RomCode::A00;
        QTest::newRow("free 3x2 digits in 8, A02")
            << fixtures::FreeDigits3x2() << 8 << RomCode::A02;
        QTest::newRow("2x2 digits in 6") << fixtures::Digits2x2() << 6 << RomCode::A00;
        QTest::newRow("2x2 digits in 4") << fixtures::Digits2x2() << 4 << RomCode::A00;
        QTest::newRow("2x2 digits in 2") << fixtures::Digits2x2() << 2 << RomCode::A00;
        QTest::newRow("3x2 digits in 5") << fixtures::Digits3x2() << 5 << RomCode::A00;
        QTest::newRow("3x2 digits in 3, A02") << fixtures::Digits3x2() << 3 << RomCode::A02;
        // ROM letters blown up: cells of every shape, where the first grouping found is not
        // the best one.
        const auto letters = [](BigCellSize size, const char* characters) {
            return fixtures::ScaledRomFont("letters", size, characters, RomCode::A00);
        };
        QTest::newRow("1x2 VWXYZ01 in 4") << letters({1, 2}, "VWXYZ01") << 4 << RomCode::A00;
        QTest::newRow("2x2 ABC in 6") << letters({2, 2}, "ABC") << 6 << RomCode::A00;
        QTest::newRow("2x2 456 in 4") << letters({2, 2}, "456") << 4 << RomCode::A00;
        QTest::newRow("2x2 456 in 8") << letters({2, 2}, "456") << 8 << RomCode::A00;
        QTest::newRow("3x2 AB in 6") << letters({3, 2}, "AB") << 6 << RomCode::A00;
        QTest::newRow("3x2 wx in 2") << letters({3, 2}, "wx") << 2 << RomCode::A00;
    }
    void fontsOverTheBudgetComeCloseToTheBest() {
        QFETCH(TBigFont, font);
        QFETCH(int, budget);
        QFETCH(RomCode, rom);
        const core::BigFontFit fit = core::FitBigFont(font, budget, rom);
        CheckWellFormed(font, fit, budget, rom);
        const int best = fixtures::ExhaustiveFit::FewestWrongDots(font, budget, rom);
        qInfo("%d wrong dots, the best is %d", fit.wrongDots, best);
        // A best of 0 would mean the font fits exactly and the row tests nothing about going over
        // the budget.
        QVERIFY(best > 0);
        QVERIFY(fit.wrongDots >= best);
        // Whole-number arithmetic without rounding: a best of 50 allows 51 (5100 <= 5100), but a
        // best of 49 does not allow 50 (5000 > 4998), so below 50 the fit must equal the best.
        QVERIFY2(fit.wrongDots * 100 <= best * 102,
                 qPrintable(QString("%1 > %2").arg(fit.wrongDots).arg(best)));
    }

    void theSameFontGetsTheSameFit() {
        const TBigFont font = fixtures::FreeDigits3x2();
        // Six slots are too few for this font, so the fit has to choose between inexact groupings,
        // and must choose alike both times.
        const core::BigFontFit first = core::FitBigFont(font, 6, RomCode::A00);
        const core::BigFontFit again = core::FitBigFont(font, 6, RomCode::A00);
        QCOMPARE(again.cells, first.cells);
        QCOMPARE(again.fitted, first.fitted);
    }
};

QTEST_GUILESS_MAIN(TestBigFontFit)
#include "test_big_font_fit.moc"
