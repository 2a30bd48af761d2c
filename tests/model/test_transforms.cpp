// The whole-character operations: which rows they change and what becomes of bits 5 to 7.
#include <QtTest>
#include <functional>

#include "PatternArt.h"
#include "Transforms.h"

// Lets patterns travel through test columns and QFETCH. It specializes a Qt template, so it has to
// stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(TCharPattern)

namespace {

using RowOp = std::function<void(TCharPattern&, std::uint8_t)>;

// The operations that work on rows 0 to `last` only, by name for data rows.
RowOp EditedRowsOp(const QString& name) {
    if (name == "MirrorPattern") return MirrorPattern;
    if (name == "FlipPattern") return FlipPattern;
    if (name == "ScrollLeft") return ScrollLeft;
    if (name == "ScrollRight") return ScrollRight;
    if (name == "ScrollUp") return ScrollUp;
    if (name == "ScrollDown") return ScrollDown;
    // InvertPattern takes no last row, so the lambda drops that argument to fit RowOp. Whatever
    // `last` a caller passes, the inversion is not limited by it.
    if (name == "InvertPattern") return [](TCharPattern& p, std::uint8_t) { InvertPattern(p); };
    // qFatal ends the process, so a misspelt name in a data row stops the whole run instead of
    // failing one row, and no return value is needed here.
    qFatal("unknown operation");
}

// InvertPattern is left out because it also changes rows after `last`, which would break
// rowsAfterLastAreUntouched. Each name must match a branch of EditedRowsOp exactly.
const QStringList kEditedRowsOps{"MirrorPattern", "FlipPattern", "ScrollLeft",
                                 "ScrollRight",   "ScrollUp",    "ScrollDown"};

// A lopsided pattern: no row equals another, no row is its own mirror, some carry bits 5-7.
const TCharPattern kLopsided{0x10, 0x18, 0x0C, 0x86, 0x03, 0x01, 0x13, 0x5A, 0x0B, 0x1C, 0x09};

// Independent reference for the mirror: bit b moves to bit 4 - b, so 0x18 (11000) becomes 0x03
// (00011). Bits 5 to 7 of the argument are dropped, and callers add them back.
int Reverse5(int v) {
    int r = 0;
    for (int b = 0; b < 5; ++b)
        if (v & (1 << b)) r |= 1 << (4 - b);
    return r;
}

}  // namespace

// Tests that come with a _data function run once per row of its table, and the names given to
// QFETCH must match the column names. Most tests start from a fresh copy of kLopsided or a small
// literal pattern, so no test depends on what another left behind.
class TestTransforms : public QObject {
    Q_OBJECT

private slots:
    void rowBytes_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("left $10") << "ScrollLeft" << 0x10 << 0x01;
        // 0x15 is 10101: shifting left gives 01010 within five bits, and the bit pushed out of the
        // top returns at bit 0, giving 01011, or 0x0B.
        QTest::newRow("left $15") << "ScrollLeft" << 0x15 << 0x0B;
        QTest::newRow("left $90 keeps bit 7") << "ScrollLeft" << 0x90 << 0x81;
        QTest::newRow("right $01") << "ScrollRight" << 0x01 << 0x10;
        QTest::newRow("right $0B") << "ScrollRight" << 0x0B << 0x15;
        QTest::newRow("right $81 keeps bit 7") << "ScrollRight" << 0x81 << 0x90;
        QTest::newRow("mirror $18") << "MirrorPattern" << 0x18 << 0x03;
        QTest::newRow("mirror $04 kept") << "MirrorPattern" << 0x04 << 0x04;
        // 0x9C splits into bit 7 and the dots 11100. The dots reverse to 00111 while bit 7 stays,
        // giving 0x87.
        QTest::newRow("mirror $9C keeps bit 7") << "MirrorPattern" << 0x9C << 0x87;
        QTest::newRow("invert $E4 drops bits 5-7") << "InvertPattern" << 0xE4 << 0x1B;
    }
    void rowBytes() {
        QFETCH(QString, op);
        QFETCH(int, before);
        QFETCH(int, after);
        TCharPattern p;
        p.fill(std::uint8_t(before));
        // Passing 10 as the last row makes the operation cover the full pattern, so the comparison
        // with a uniformly filled `want` checks each row.
        EditedRowsOp(op)(p, 10);
        TCharPattern want;
        want.fill(std::uint8_t(after));
        QCOMPARE(p, want);
    }

    // Dots rotate or reverse inside bits 0-4; bits 5-7 stay put.
    void columnOperationsOnEveryByte() {
        // Covers the 256 possible row bytes against formulas written out here, rather than the few
        // picked values of rowBytes.
        for (int v = 0; v < 256; ++v) {
            const int dots = v & 0x1F, high = v & 0xE0;
            TCharPattern left, right, mirror, invert;
            left.fill(std::uint8_t(v));
            right = mirror = invert = left;
            ScrollLeft(left, 10);
            ScrollRight(right, 10);
            MirrorPattern(mirror, 10);
            InvertPattern(invert);
            // For v = 0x90, dots is 0x10 and high is 0x80: the shift leaves 0 after masking, dots
            // >> 4 brings back 1, and the result is 0x81. Row 4 stands for the others, since the
            // rows were filled alike.
            QCOMPARE(int(left[4]), high | ((dots << 1) & 0x1F) | (dots >> 4));
            QCOMPARE(int(right[4]), high | (dots >> 1) | ((dots & 1) << 4));
            QCOMPARE(int(mirror[4]), high | Reverse5(dots));
            QCOMPARE(int(invert[4]), ~v & 0x1F);
        }
    }

    // Uses an asymmetric glyph so that an unchanged or wrongly reversed picture can't pass. The
    // blank last row is its own mirror and stays as it is.
    void mirrorReversesTheGlyph() {
        TCharPattern p =
            Art({"####.", "#....", "###..", "#....", "#....", "#....", "#....", "....."});
        const TCharPattern want =
            Art({".####", "....#", "..###", "....#", "....#", "....#", "....#", "....."});
        MirrorPattern(p, 7);
        QCOMPARE(p, want);
    }

    // Each row wraps by itself: "#...." becomes "....#", with nothing carried into a neighbouring
    // row. The full row 7 looks the same before and after.
    void scrollLeftWrapsTheLeftColumnToTheRight() {
        TCharPattern p =
            Art({"#...#", "##...", ".#.#.", "....#", "#....", ".....", "..#..", "#####"});
        const TCharPattern want =
            Art({"...##", "#...#", "#.#..", "...#.", "....#", ".....", ".#...", "#####"});
        ScrollLeft(p, 7);
        QCOMPARE(p, want);
    }

    void rowsAfterLastAreUntouched_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("last");
        for (const QString& op : kEditedRowsOps)
            for (int last : {7, 10})
                QTest::newRow(qPrintable(QString("%1 last %2").arg(op).arg(last))) << op << last;
    }
    void rowsAfterLastAreUntouched() {
        QFETCH(QString, op);
        QFETCH(int, last);
        TCharPattern p = kLopsided;
        EditedRowsOp(op)(p, std::uint8_t(last));
        // With last = 7 this compares rows 8 to 10. With last = 10 there is nothing left to
        // compare, and the check below carries the test.
        for (int i = last + 1; i < kPatternRows; ++i) QCOMPARE(p[i], kLopsided[i]);
        QVERIFY2(p != kLopsided, "the operation changed nothing at all");
    }

    void repeatingGivesThePatternBack_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("times");
        for (int last : {7, 10}) {
            const QString m = QString(" last %1").arg(last);
            QTest::newRow(qPrintable("ScrollLeft x5" + m)) << "ScrollLeft" << last << 5;
            QTest::newRow(qPrintable("ScrollRight x5" + m)) << "ScrollRight" << last << 5;
            // A vertical scroll cycles through last + 1 rows, so it takes 8 steps for last = 7 and
            // 11 for last = 10. A horizontal scroll cycles through 5 dots whatever the last row
            // is.
            QTest::newRow(qPrintable("ScrollUp x last+1" + m)) << "ScrollUp" << last << last + 1;
            QTest::newRow(qPrintable("ScrollDown x last+1" + m))
                << "ScrollDown" << last << last + 1;
            QTest::newRow(qPrintable("MirrorPattern x2" + m)) << "MirrorPattern" << last << 2;
            QTest::newRow(qPrintable("FlipPattern x2" + m)) << "FlipPattern" << last << 2;
        }
    }
    void repeatingGivesThePatternBack() {
        QFETCH(QString, op);
        QFETCH(int, last);
        QFETCH(int, times);
        TCharPattern p = kLopsided;
        for (int n = 1; n <= times; ++n) {
            EditedRowsOp(op)(p, std::uint8_t(last));
            // Rejects an early return to the start, which would show a step that does nothing or
            // moves too far. The final repeat is exempt because there the pattern must match
            // again.
            if (n < times)
                QVERIFY2(p != kLopsided, qPrintable(QString("back after only %1").arg(n)));
        }
        QCOMPARE(p, kLopsided);
    }

    // Each row holds its own index, so `want` reads as a list of source rows. Row i moves to last
    // - i: with last = 7, row 2 lands in row 5 and rows 8 to 10 stay.
    void flipReversesTheEditedRows_data() {
        QTest::addColumn<int>("last");
        QTest::addColumn<TCharPattern>("want");
        QTest::newRow("5x7") << 7 << TCharPattern{7, 6, 5, 4, 3, 2, 1, 0, 8, 9, 10};
        QTest::newRow("5x10, row 5 stays") << 10 << TCharPattern{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    }
    void flipReversesTheEditedRows() {
        QFETCH(int, last);
        QFETCH(TCharPattern, want);
        TCharPattern p{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        FlipPattern(p, std::uint8_t(last));
        QCOMPARE(p, want);
    }

    // Whole bytes move, so bits 5-7 travel with their row; the cursor line takes part.
    void verticalScrollsMoveWholeRowsThroughTheCursorLine_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("last");
        QTest::addColumn<TCharPattern>("want");
        // Row 0 (0x90) wraps to row 7, and 0x87 moves up from row 7 to row 6. In the 5x10 case
        // below, the same byte wraps to row 10 instead.
        QTest::newRow("up 5x7") << "ScrollUp" << 7
                                << TCharPattern{0xE1, 2, 3, 4, 5, 6, 0x87, 0x90, 8, 9, 10};
        QTest::newRow("up 5x10") << "ScrollUp" << 10
                                 << TCharPattern{0xE1, 2, 3, 4, 5, 6, 0x87, 8, 9, 10, 0x90};
        QTest::newRow("down 5x7") << "ScrollDown" << 7
                                  << TCharPattern{0x87, 0x90, 0xE1, 2, 3, 4, 5, 6, 8, 9, 10};
        QTest::newRow("down 5x10")
            << "ScrollDown" << 10 << TCharPattern{10, 0x90, 0xE1, 2, 3, 4, 5, 6, 0x87, 8, 9};
    }
    void verticalScrollsMoveWholeRowsThroughTheCursorLine() {
        QFETCH(QString, op);
        QFETCH(int, last);
        QFETCH(TCharPattern, want);
        TCharPattern p{0x90, 0xE1, 2, 3, 4, 5, 6, 0x87, 8, 9, 10};
        EditedRowsOp(op)(p, std::uint8_t(last));
        QCOMPARE(p, want);
    }

    void clearFillAndInvertCoverAllElevenRows() {
        TCharPattern p = kLopsided;
        FillPattern(p);
        // The start pattern has bytes such as 0x86, so an exact 0x1F shows that filling sets the
        // five dots and also clears bits 5 to 7.
        for (auto row : p) QCOMPARE(row, std::uint8_t(0x1F));
        InvertPattern(p);
        QCOMPARE(p, TCharPattern{});
        // Starts over from a non-zero pattern, since after the inversion p is already zero and a
        // ClearPattern that did nothing would pass.
        p = kLopsided;
        ClearPattern(p);
        QCOMPARE(p, TCharPattern{});
    }

    void invertTwiceRestoresTheDotsAndClearsBits5To7() {
        TCharPattern p = kLopsided;
        InvertPattern(p);
        InvertPattern(p);
        // Row 3 shows the loss: 0x86 inverts to 0x19 and then to 0x06, which is 0x86 without bit
        // 7.
        for (int i = 0; i < kPatternRows; ++i) QCOMPARE(p[i], std::uint8_t(kLopsided[i] & 0x1F));
    }

    void mergeOverlaysWholeBytes_data() {
        QTest::addColumn<TCharPattern>("source");
        QTest::addColumn<TCharPattern>("want");
        QTest::newRow("all-zero source") << TCharPattern{} << kLopsided;
        // Merging a pattern with itself must change nothing, which tells a bitwise OR from an
        // exclusive OR or an addition.
        QTest::newRow("source equal to pattern") << kLopsided << kLopsided;
        // Each wanted byte is the OR of both rows: in row 3, 0x86 | 0x20 = 0xA6, and in row 8,
        // 0x0B | 0x80 = 0x8B.
        QTest::newRow("overlay, rows 8-10 and bits 5-7 too")
            << TCharPattern{0x01, 0x01, 0x10, 0x20, 0, 0, 0, 0, 0x80, 0x03, 0x1F}
            << TCharPattern{0x11, 0x19, 0x1C, 0xA6, 0x03, 0x01, 0x13, 0x5A, 0x8B, 0x1F, 0x1F};
    }
    void mergeOverlaysWholeBytes() {
        QFETCH(TCharPattern, source);
        QFETCH(TCharPattern, want);
        TCharPattern p = kLopsided;
        MergePattern(p, source);
        QCOMPARE(p, want);
    }
};

// Generates a main without an application object, which suffices as the tests work on plain data.
// The moc output is included after it because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestTransforms)
#include "test_transforms.moc"
