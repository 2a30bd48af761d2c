// A big glyph's picture is what the display shows when its cells are sent to it, and a
// fit's report names every cell and marks every wrong dot.
#include <QtTest>

#include "BigFontFit.h"
#include "BigFontFixtures.h"
#include "BigFontPicture.h"
#include "BigFontReport.h"
#include "ExhaustiveFit.h"

// Draws big glyphs, pattern strips and marked dots into images and compares them pixel by pixel
// with a reference. For glyphs and patterns the reference is RenderDisplay, given the same cells
// as character codes and the patterns as its character set. Marked pictures are held against the
// unmarked picture of the same dots, and the text report against literal text. Backlight is
// registered as a metatype so that it can be a test column.
Q_DECLARE_METATYPE(core::Backlight)

class TestBigFontPicture : public QObject {
    Q_OBJECT

private slots:
    void glyphIsWhatTheDisplayShowsOfItsCells_data() {
        QTest::addColumn<core::Backlight>("backlight");
        QTest::addColumn<int>("scale");
        QTest::newRow("green 1") << core::Backlight::Green << 1;
        QTest::newRow("blue 3") << core::Backlight::Blue << 3;
        QTest::newRow("amber 8") << core::Backlight::Amber << 8;
    }
    void glyphIsWhatTheDisplayShowsOfItsCells() {
        QFETCH(core::Backlight, backlight);
        QFETCH(int, scale);
        const TBigFont font = fixtures::Digits3x2();
        const core::BigFontCells cells = core::SplitBigFont(font, RomCode::A00);
        TCharacterSet set;
        // std::copy checks no bounds, so the font must not have more patterns than the set has
        // room for. The 3 x 2 digits have seven.
        std::copy(cells.patterns.begin(), cells.patterns.end(), set.patterns.begin());
        for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
            std::vector<core::DisplayLine> lines(font.size.rows);
            for (int c = 0; c < font.size.Cells(); ++c)
                lines[c / font.size.columns].push_back(
                    static_cast<std::uint8_t>(cells.glyphCells[g][c].value));
            const QImage display = core::RenderDisplay(lines, set, RomCode::A00, backlight, scale);
            // The empty braces are the marks: none, so the picture is of the bare glyph.
            const QImage glyph =
                core::RenderBigGlyph(font.glyphs[g].dots, font.size, {}, backlight, scale);
            QCOMPARE(glyph.size(), core::BigGlyphPictureSize(font.size, scale));
            QCOMPARE(glyph, display);
        }
    }

    // The patterns strip is a one-line display showing the patterns from CGRAM in order.
    void patternsAreWhatTheDisplayShowsOfThem() {
        const core::BigFontCells cells = core::SplitBigFont(fixtures::Digits3x2(), RomCode::A00);
        // The code list below is written out for seven patterns, so another count would compare
        // strips of different lengths.
        QCOMPARE(int(cells.patterns.size()), 7);
        TCharacterSet set;
        std::copy(cells.patterns.begin(), cells.patterns.end(), set.patterns.begin());
        const core::DisplayLine codes{0, 1, 2, 3, 4, 5, 6};
        QCOMPARE(core::RenderCellPatterns(cells.patterns, core::Backlight::Blue, 2),
                 core::RenderDisplay({codes}, set, RomCode::A00, core::Backlight::Blue, 2));
        // With no patterns there is no strip to draw, and the result is a null image.
        QVERIFY(core::RenderCellPatterns({}, core::Backlight::Blue, 2).isNull());
    }

    // Dot (x, y) lit where the drawing has it unlit and (x2, y2) the other way round.
    void wrongDotsAreMarkedAndNothingElse() {
        const BigCellSize size{2, 2};
        const BigGlyph drawn = fixtures::Digits2x2().glyphs[0];
        BigDots shown = drawn.dots, marks = BlankBigDots(size);
        // Dot (4, 5) is in the upper left cell, row 5, last column.
        SetBigDot(shown, size, 4, 5, true);    // an unlit dot of the drawing shown lit
        SetBigDot(shown, size, 0, 12, false);  // a lit one left out
        for (std::size_t y = 0; y < marks.size(); ++y) marks[y] = drawn.dots[y] ^ shown[y];
        const int scale = 4;
        // The same dots without marks give the expected colour of every pixel outside the two
        // marked squares.
        const QImage plain = core::RenderBigGlyph(shown, size, {}, core::Backlight::Green, scale);
        const QImage marked =
            core::RenderBigGlyph(shown, size, marks, core::Backlight::Green, scale);
        const core::BigMarkColours colours = core::MarkColoursOf(core::Backlight::Green);
        // The last dot column is bit 0, so x = 4 becomes bit 0 here, and x = 0 becomes bit 4 in
        // the next rectangle.
        const QRect lit = core::DisplayDotRect(0, 0, 5, 0, scale, FontMode::Font5x7);
        const QRect unlit = core::DisplayDotRect(0, 1, 4, 4, scale, FontMode::Font5x7);
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QPoint p(x, y);
                const QRgb want = lit.contains(p)     ? colours.lit
                                  : unlit.contains(p) ? colours.unlit
                                                      : plain.pixel(p);
                QCOMPARE(marked.pixel(p), want);
            }
    }

    void reportNamesCellsAndMarksWrongDots() {
        // Two 1 x 2 glyphs in one custom character: the "|" fits, the "!" does not.
        const BigCellSize size{1, 2};
        std::vector<std::string> bar(16, ".##.."), mark(16, ".##..");
        // One dot more than the bar in row 0 and two fewer in each of rows 12 and 13: 1 + 2 + 2
        // gives the five wrong dots expected below.
        mark[0] = ".###.";
        mark[12] = mark[13] = std::string(5, '.');
        TBigFont font{
            "marks",
            size,
            {fixtures::GlyphFromArt(size, "|", bar), fixtures::GlyphFromArt(size, "!", mark)}};
        const core::BigFontFit fit = core::FitBigFont(font, 1, RomCode::A00);
        QCOMPARE(fit.wrongDots, fixtures::ExhaustiveFit::FewestWrongDots(font, 1, RomCode::A00));
        // In the marked rows "o" is a dot drawn but not shown (row 0) and "X" one shown but not
        // drawn (rows 12 and 13).
        QCOMPARE(
            QString::fromStdString(core::BigFitReport(font, fit, 1)),
            QString("marks: 1x2, 2 glyphs, 1 of 1 custom character, 5 wrong dots\n"
                    "patterns:\n"
                    "  0    \n"
                    "  .##..\n  .##..\n  .##..\n  .##..\n  .##..\n  .##..\n  .##..\n  .##..\n"
                    "glyphs:\n"
                    "  \"|\": 0 / 0\n"
                    "  \"!\": 0 / 0, 5 wrong dots\n"
                    "    .##o.\n    .##..\n    .##..\n    .##..\n    .##..\n    .##..\n    .##..\n"
                    "    .##..\n    .##..\n    .##..\n    .##..\n    .##..\n    .XX..\n    .XX..\n"
                    "    .##..\n    .##..\n"));
        // Three different cells occur: the bar's, used twice, and the two halves of the "!". Three
        // slots therefore make the same font exact.
        const std::string exact =
            core::BigFitReport(font, core::FitBigFont(font, 3, RomCode::A00), 3);
        // Only the heading is compared: "characters" in the plural and "exact" in place of a
        // number of wrong dots.
        QCOMPARE(QString::fromStdString(exact.substr(0, exact.find('\n'))),
                 QString("marks: 1x2, 2 glyphs, 3 of 3 custom characters, exact"));
    }
};

// The pictures are QImages, which can be made without a GUI application.
QTEST_GUILESS_MAIN(TestBigFontPicture)
#include "test_big_font_picture.moc"
