// Where the dots of the two LCD pictures stand: the corners of each slot and area, as
// left, top, right, bottom with the right and bottom edges excluded.
#include <QList>
#include <QtTest>

#include "LcdGeometry.h"

namespace {

using Edges = QList<int>;  // left, top, right, bottom

// Flattens a rectangle into a list so that one QCOMPARE checks the four edges together, in the
// order the data rows give them.
Edges EdgesOf(const LcdRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

class TestLcdGeometry : public QObject {
    Q_OBJECT
private slots:
    // Expected edges follow left = 10 + 12 * slot + 2 * (4 - bit) and top = 9 + 2 * row, each dot
    // being 2 by 2. Slot 1, row 7, bit 2 gives 10 + 12 + 4 = 26 and 9 + 14 = 23. Bit 4 is the
    // leftmost dot.
    void previewDotStandsAtItsPlace_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("bit");
        // Qt registers QList<int> as a metatype itself, so Edges can be a column without a
        // declaration.
        QTest::addColumn<Edges>("rect");
        QTest::newRow("lead, row 0, bit 4") << 0 << 0 << 4 << Edges{10, 9, 12, 11};
        QTest::newRow("lead, row 0, bit 0") << 0 << 0 << 0 << Edges{18, 9, 20, 11};
        QTest::newRow("lead, row 10, bit 4") << 0 << 10 << 4 << Edges{10, 29, 12, 31};
        QTest::newRow("edited, row 0, bit 4") << 1 << 0 << 4 << Edges{22, 9, 24, 11};
        QTest::newRow("edited, row 7, bit 2") << 1 << 7 << 2 << Edges{26, 23, 28, 25};
        QTest::newRow("edited, row 10, bit 0") << 1 << 10 << 0 << Edges{30, 29, 32, 31};
        QTest::newRow("follow, row 0, bit 4") << 2 << 0 << 4 << Edges{34, 9, 36, 11};
        QTest::newRow("follow, row 10, bit 0") << 2 << 10 << 0 << Edges{42, 29, 44, 31};
    }
    void previewDotStandsAtItsPlace() {
        QFETCH(int, slot);
        QFETCH(int, row);
        QFETCH(int, bit);
        QFETCH(Edges, rect);
        QCOMPARE(EdgesOf(PreviewDot(slot, row, bit)), rect);
    }

    void previewBackgroundIsTheThreeSlotsAndTheirGaps() {
        // Three slots of 10 plus two gaps of 2 make the width 34, and 11 rows of 2 make the height
        // 22. The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(EdgesOf(kPreviewBackground), (Edges{10, 9, 44, 31}));
    }

    // Dots here are 4 by 4 with no gap: row 9, bit 0 starts at 13 + 4 * 4 = 29 and 15 + 4 * 9 =
    // 51. Rows run from 0 to 9.
    void loadCharDotStandsAtItsPlace_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("bit");
        QTest::addColumn<Edges>("rect");
        QTest::newRow("row 0, bit 4") << 0 << 4 << Edges{13, 15, 17, 19};
        QTest::newRow("row 0, bit 0") << 0 << 0 << Edges{29, 15, 33, 19};
        QTest::newRow("row 9, bit 4") << 9 << 4 << Edges{13, 51, 17, 55};
        QTest::newRow("row 9, bit 0") << 9 << 0 << Edges{29, 51, 33, 55};
    }
    void loadCharDotStandsAtItsPlace() {
        QFETCH(int, row);
        QFETCH(int, bit);
        QFETCH(Edges, rect);
        QCOMPARE(EdgesOf(LoadCharDot(row, bit)), rect);
    }

    void loadCharGlyphAreaIsItsTenRows() {
        QCOMPARE(EdgesOf(kLoadCharGlyphArea), (Edges{13, 15, 33, 55}));
    }
};

QTEST_APPLESS_MAIN(TestLcdGeometry)
#include "test_lcd_geometry.moc"
