// Drawing on the grid with the mouse, and the two font modes.
#include "TestMain.h"
#include "WindowHarness.h"

// Drives the editor window with synthetic mouse events and compares the resulting pattern, row
// labels, DATA source line, preview and modified flag with expected values. Every test builds its
// own WindowHarness, so no drawing carries over between tests. Dots are addressed by tag: tag / 5
// is the row and tag % 5 the bit in that row's value, so tag 12 is row 2, value $04. Tests that
// read visibility or click through the window handle must show the window first.
class GridTest : public QObject {
    Q_OBJECT
private slots:
    void clickEditsOneDot_data();
    void clickEditsOneDot();
    void doubleClickTogglesTwice();
    void lightingAWholeRowGivesOneF();
    void clickRepaintsOnlyItsPreviewDot();
    void fontSwitchShowsAndHidesRowsEightToTen();
    void selectingTheSelectedFontDoesNothing();
};

// Left toggles the dot and right only clears it. The modified flag follows the button rather than
// the result: a right click on an unlit dot changes nothing yet still marks the document.
void GridTest::clickEditsOneDot_data() {
    QTest::addColumn<bool>("litBefore");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("litAfter");
    QTest::addColumn<bool>("marksModified");
    const int none = Qt::NoModifier;
    QTest::newRow("left lights") << false << int(Qt::LeftButton) << none << true << true;
    QTest::newRow("left darkens") << true << int(Qt::LeftButton) << none << false << true;
    QTest::newRow("right clears a lit dot")
        << true << int(Qt::RightButton) << none << false << true;
    QTest::newRow("right on an unlit dot still marks")
        << false << int(Qt::RightButton) << none << false << true;
    QTest::newRow("middle does nothing")
        << false << int(Qt::MiddleButton) << none << false << false;
    QTest::newRow("middle keeps a lit dot")
        << true << int(Qt::MiddleButton) << none << true << false;
    QTest::newRow("shift+left like left")
        << false << int(Qt::LeftButton) << int(Qt::ShiftModifier) << true << true;
    QTest::newRow("ctrl+alt+right like right")
        << true << int(Qt::RightButton) << int(Qt::ControlModifier | Qt::AltModifier) << false
        << true;
}

// Tag 4 is the top row's leftmost dot: row value $10.
void GridTest::clickEditsOneDot() {
    QFETCH(bool, litBefore);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, litAfter);
    QFETCH(bool, marksModified);
    WindowHarness h;
    QVERIFY(h.show());
    // The two patterns differ only in the clicked dot. The lit dots at $01 in row 0 and $04 in row
    // 1 are neighbours that the click must leave alone.
    const TCharPattern before = litBefore ? Art({"#...#", "..#.."}) : Art({"....#", "..#.."});
    h.load(before);
    // Loading must leave the flag clear, or the check at the end could not credit the change to
    // the click.
    QVERIFY(!h.modified());
    QTest::mouseClick(h.cell(4), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
    TCharPattern expected = before;
    expected[0] = litAfter ? 0x11 : 0x01;
    QCOMPARE(h.disagreementWith(expected), QString());
    QCOMPARE(h.rowLabel(0)->text(), litAfter ? QStringLiteral("$11") : QStringLiteral("$01"));
    QVERIFY(h.sourceLine().startsWith(litAfter ? "Char0 DATA $11,$04," : "Char0 DATA $01,$04,"));
    QCOMPARE(h.modified(), marksModified);
    QCOMPARE(h.saveEnabled(), marksModified);
}

// Through the window, as a real double click arrives: press, release, double, release.
void GridTest::doubleClickTogglesTwice() {
    WindowHarness h;
    QVERIFY(h.show());
    const QPoint centre = h.cell(12)->mapTo(h.w, QPoint(12, 12));
    QTest::mouseDClick(h.w->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    // Two toggles cancel out, but a click that missed the grid would leave the pattern empty too;
    // the modified flag and the single click below show that dot 12 was really hit.
    QCOMPARE(h.disagreementWith(TCharPattern{}), QString());
    QVERIFY(h.modified());
    QTest::mouseClick(h.w->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(h.disagreementWith(Art({".....", ".....", "..#.."})), QString());
}

void GridTest::lightingAWholeRowGivesOneF() {
    WindowHarness h;
    // Tags 15 to 19 are the five bits of row 3, clicked from right to left: 1 + 2 + 4 + 8 + 16 =
    // 31, which is $1F.
    for (int tag = 15; tag < 20; ++tag) QTest::mouseClick(h.cell(tag), Qt::LeftButton);
    QCOMPARE(h.rowLabel(3)->text(), QStringLiteral("$1F"));
    QCOMPARE(h.sourceLine(), QStringLiteral("Char0 DATA $00,$00,$00,$1F,$00,$00,$00,$00"));
    QCOMPARE(h.disagreementWith(Art({".....", ".....", ".....", "#####"})), QString());
}

void GridTest::clickRepaintsOnlyItsPreviewDot() {
    WindowHarness h;
    // The deep copy keeps the baseline independent of whatever the click paints afterwards.
    const QImage before = h.preview().copy();
    QTest::mouseClick(h.cell(4), Qt::LeftButton);
    const QImage after = h.preview();
    QList<QPoint> changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) changed << QPoint(x, y);
    // One preview dot covers 2 x 2 pixels. The order of this list matters: the scan above goes row
    // by row, so both points at y = 9 come before those at y = 10.
    QCOMPARE(changed, (QList<QPoint>{{22, 9}, {23, 9}, {22, 10}, {23, 10}}));
    // The mask drops the alpha byte, leaving only red, green and blue to compare.
    QCOMPARE(after.pixel(22, 9) & 0xFFFFFF, LcdRgb(clLcdPixelOn) & 0xFFFFFF);
}

void GridTest::fontSwitchShowsAndHidesRowsEightToTen() {
    WindowHarness h;
    // isVisible() is true only when the ancestors are visible too, so the checks below need the
    // window on screen.
    QVERIFY(h.show());
    // Rows 8 to 10 each hold a different value ($08, $04, $02), so a lost or swapped row shows up
    // in the source line.
    const TCharPattern drawn = Art({"#....", ".....", ".....", ".....", ".....", ".....", ".....",
                                    "....#", ".#...", "..#..", "...#."});
    h.load(drawn);
    QTest::mouseClick(h.find<QRadioButton>("rbFont5x10"), Qt::LeftButton);
    QVERIFY(h.is5x10());
    for (int tag = 0; tag < 55; ++tag) QVERIFY(h.cell(tag)->isVisible());
    for (int row = 0; row < 11; ++row) QVERIFY(h.rowLabel(row)->isVisible());
    QCOMPARE(h.find("lblAsterisk")->y(), 322);
    QCOMPARE(h.sourceLine(),
             QStringLiteral("Char0 DATA $10,$00,$00,$00,$00,$00,$00,$01,$08,$04,$02"));
    QCOMPARE(h.disagreementWith(drawn), QString());
    QVERIFY(!h.modified());

    QTest::mouseClick(h.find<QRadioButton>("rbFontNorm"), Qt::LeftButton);
    QVERIFY(!h.is5x10());
    // Eight rows of five dots make 40, so tags 40 to 54 are the ones that hide.
    for (int tag = 0; tag < 55; ++tag) QCOMPARE(h.cell(tag)->isVisible(), tag < 40);
    for (int row = 0; row < 11; ++row) QCOMPARE(h.rowLabel(row)->isVisible(), row < 8);
    QCOMPARE(h.find("lblAsterisk")->y(), 242);
    QCOMPARE(h.sourceLine(), QStringLiteral("Char0 DATA $10,$00,$00,$00,$00,$00,$00,$01"));
    // Hidden rows keep their dots, cell colours and labels; only the preview leaves them dark.
    QCOMPARE(h.disagreementWith(drawn), QString());
    QCOMPARE(h.rowLabel(9)->text(), QStringLiteral("$04"));
    QVERIFY(!h.modified());
    QVERIFY(!h.saveEnabled());
}

// A handler that ran would repaint slot 0 from the ROM and wipe the marker dot.
void GridTest::selectingTheSelectedFontDoesNothing() {
    WindowHarness h;
    QVERIFY(h.show());
    // Painted straight into the preview, without touching the pattern, so the marker survives only
    // as long as nothing redraws the slot.
    h.w->DrawPreviewPixel(0, 0, 4, true);
    QTest::mouseClick(h.find<QRadioButton>("rbFontNorm"), Qt::LeftButton);
    // Covers selection from code as well as by mouse; setting a checked button to checked emits no
    // toggled signal.
    h.find<QRadioButton>("rbFontNorm")->setChecked(true);
    QVERIFY(!h.is5x10());
    QCOMPARE(h.previewDot(0, 0, 4), 1);
    QVERIFY(!h.modified());
}

CELVORA_PROGRAM_TEST_MAIN(GridTest)

#include "test_grid.moc"
