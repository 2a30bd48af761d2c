// The grid from the keyboard and for assistive technology: Tab gives it the focus with
// the dot cursor at the top left, the arrows walk the cursor instead of scrolling, Space
// toggles the dot under it as one step; every dot is a checkable item whose action
// toggles it, the cursor's dot is the focused one; and what shows in a dark palette.
#include <QAccessible>
#include <QAccessibleActionInterface>

#include "DotColours.h"
#include "DotGrid.h"
#include "TestMain.h"
#include "WindowHarness.h"

namespace {

QPalette DarkPalette(const QColor& face) {
    QPalette p;
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::Base, face.darker(150));
    p.setColor(QPalette::Dark, face.lighter(160));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// Gives the grid the focus the way a user does, from the first control of the window.
bool TabToTheGrid(const WindowHarness& h) {
    QWidget* grid = h.find("grdDots");
    for (int i = 0; i < 8 && QApplication::focusWidget() != grid; ++i)
        QTest::keyClick(h.w->windowHandle(), Qt::Key_Tab);
    return QApplication::focusWidget() == grid;
}

int CursorTag(const WindowHarness& h) {
    return h.find<DotGrid>("grdDots")->CursorTag();
}

QAccessibleInterface* Dot(const WindowHarness& h, int tag) {
    return QAccessible::queryAccessibleInterface(h.cell(tag));
}

}  // namespace

class GridKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void tabGivesTheGridTheFocusWithTheCursorTopLeft() {
        WindowHarness h;
        QVERIFY(h.show());
        QTRY_COMPARE(QApplication::focusWidget(), h.find("rbFontNorm"));
        QVERIFY(TabToTheGrid(h));
        QCOMPARE(CursorTag(h), 4);  // row 1, column 1
        QTest::keyClick(h.w->windowHandle(), Qt::Key_Space);
        QCOMPARE(h.disagreementWith(Art({"#...."})), QString());
        QCOMPARE(h.find<QAction>("mnuEditUndo")->text(), QStringLiteral("&Undo Draw"));
        QVERIFY(h.modified());
        QVERIFY(h.saveEnabled());
    }

    // Keys: l r u d for the arrows. The pattern never scrolls while the grid has the focus.
    void theArrowsWalkTheCursorWithinTheRowsOnShow_data() {
        QTest::addColumn<bool>("tall");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("tag");
        QTest::newRow("right twice, down once") << false << "rrd" << 7;
        QTest::newRow("left and up stop at the top left") << false << "lluu" << 4;
        QTest::newRow("right stops at column 5") << false << "rrrrrrr" << 0;
        QTest::newRow("down stops at row 8 in 5 x 7") << false << "dddddddddddd" << 39;
        QTest::newRow("down stops at row 11 in 5 x 10") << true << "dddddddddddd" << 54;
        QTest::newRow("down and back up") << true << "ddrrru" << 6;
    }
    void theArrowsWalkTheCursorWithinTheRowsOnShow() {
        QFETCH(bool, tall);
        QFETCH(QString, keys);
        QFETCH(int, tag);
        WindowHarness h;
        QVERIFY(h.show());
        h.setMode5x10(tall);
        const TCharPattern drawn = Art({"#....", "..#.."});
        h.load(drawn);
        QVERIFY(TabToTheGrid(h));
        const std::map<QChar, Qt::Key> arrow{
            {'l', Qt::Key_Left}, {'r', Qt::Key_Right}, {'u', Qt::Key_Up}, {'d', Qt::Key_Down}};
        for (QChar k : keys) QTest::keyClick(h.w->windowHandle(), arrow.at(k));
        QCOMPARE(CursorTag(h), tag);
        QCOMPARE(h.disagreementWith(drawn), QString());
        QVERIFY(!h.modified());
        QCOMPARE(QApplication::focusWidget(), h.find("grdDots"));
        QTest::keyClick(h.w->windowHandle(), Qt::Key_Space);
        TCharPattern toggled = drawn;
        toggled[tag / 5] ^= std::uint8_t(1 << (tag % 5));
        QCOMPARE(h.disagreementWith(toggled), QString());
        QCOMPARE(h.doc()->History()->count(), 1);
    }

    void spaceTwiceIsTwoStepsAndTheArrowsScrollAgainElsewhere() {
        WindowHarness h;
        QVERIFY(h.show());
        QVERIFY(TabToTheGrid(h));
        QWindow* window = h.w->windowHandle();
        QTest::keyClick(window, Qt::Key_Right);
        QTest::keyClick(window, Qt::Key_Space);
        QTest::keyClick(window, Qt::Key_Space);
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(h.doc()->History()->count(), 3);
        QCOMPARE(h.disagreementWith(Art({".#..."})), QString());
        QTest::keyClick(window, Qt::Key_Tab);  // on to the source line
        QCOMPARE(QApplication::focusWidget(), h.find("edtSourceLine"));
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(h.disagreementWith(Art({"..#.."})), QString());
        QCOMPARE(h.find<QAction>("mnuEditUndo")->text(), QStringLiteral("&Undo Scroll Right"));
    }

    void theCursorFollowsTheModeIntoTheRowsOnShow() {
        WindowHarness h;
        QVERIFY(h.show());
        h.setMode5x10(true);
        QVERIFY(TabToTheGrid(h));
        for (int i = 0; i < 10; ++i) QTest::keyClick(h.w->windowHandle(), Qt::Key_Down);
        QCOMPARE(CursorTag(h), 54);
        h.setMode5x10(false);
        QCOMPARE(CursorTag(h), 39);
        QTest::keyClick(h.w->windowHandle(), Qt::Key_Space);
        QCOMPARE(h.pattern()[7], std::uint8_t{0x10});
    }

    // The frame around the grid and the ring in the cursor's cell stand out from what is
    // under them (3:1 at least), on a lit and on an unlit cell, in a light and a dark
    // palette; without the focus neither is drawn.
    void theFocusFrameAndCursorShowInEveryPalette_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("lit");
        QTest::newRow("light, unlit cell") << false << false;
        QTest::newRow("light, lit cell") << false << true;
        QTest::newRow("dark, unlit cell") << true << false;
        QTest::newRow("dark, lit cell") << true << true;
    }
    void theFocusFrameAndCursorShowInEveryPalette() {
        QFETCH(bool, dark);
        QFETCH(bool, lit);
        WindowHarness h;
        if (dark) h.w->setPalette(DarkPalette(QColor(0x35, 0x35, 0x35)));
        QVERIFY(h.show());
        if (lit) h.load(Art({"#...."}));
        QWidget* client = h.w->centralWidget();
        const QColor face = h.w->palette().color(QPalette::Button);
        const QColor cellFill = h.cell(4)->BrushColor();
        QCOMPARE(cellFill == face, !lit);
        // The frame runs 2 to 3 pixels outside the cells (which start at 24, 56); the
        // ring 3 to 5 pixels inside the cell.
        const QPoint frame(21, 120), ring(28, 68);
        QImage before = client->grab().toImage();
        QCOMPARE(before.pixelColor(frame), face);
        QCOMPARE(before.pixelColor(ring), cellFill);

        QVERIFY(TabToTheGrid(h));
        const QImage shot = client->grab().toImage();
        QVERIFY2(ContrastRatio(shot.pixelColor(frame), face) >= 3.0,
                 qPrintable(shot.pixelColor(frame).name()));
        QVERIFY2(ContrastRatio(shot.pixelColor(ring), cellFill) >= 3.0,
                 qPrintable(shot.pixelColor(ring).name()));
        QCOMPARE(shot.pixelColor(QPoint(36, 68)), cellFill);  // the middle of the cell shows
    }

    // Black on the light face as ever; in a palette whose face is dark, a colour with at
    // least 4.5:1 against the unlit fill.
    void litDotsStandOutFromUnlitOnes_data() {
        QTest::addColumn<QColor>("face");  // invalid: the default palette
        QTest::newRow("default palette") << QColor();
        QTest::newRow("dark grey") << QColor(0x35, 0x35, 0x35);
        QTest::newRow("black") << QColor(Qt::black);
        QTest::newRow("mid grey") << QColor(0x76, 0x76, 0x76);
        QTest::newRow("dark blue") << QColor(0x10, 0x20, 0x50);
    }
    void litDotsStandOutFromUnlitOnes() {
        QFETCH(QColor, face);
        WindowHarness h;
        h.load(Art({"#.#.#", ".#.#."}));
        if (face.isValid()) h.w->setPalette(DarkPalette(face));
        const QColor unlit = h.cell(3)->BrushColor();
        QCOMPARE(unlit, h.w->palette().color(QPalette::Button));
        for (int tag : {0, 2, 4, 6, 8}) {
            const QColor lit = h.cell(tag)->BrushColor();
            QVERIFY2(ContrastRatio(lit, unlit) >= 4.5,
                     qPrintable(lit.name() + " on " + unlit.name()));
            QCOMPARE(h.cell(tag)->PenColor(), lit);
        }
        if (!face.isValid()) QCOMPARE(h.cell(0)->BrushColor(), QColor(Qt::black));
    }

    void eachDotIsACheckBoxNamedByItsPlace_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("name");
        QTest::newRow("top left") << 4 << "Dot, row 1, column 1";
        QTest::newRow("row 1, column 3") << 2 << "Dot, row 1, column 3";
        QTest::newRow("bottom right") << 50 << "Dot, row 11, column 5";
    }
    void eachDotIsACheckBoxNamedByItsPlace() {
        QFETCH(int, tag);
        QFETCH(QString, name);
        WindowHarness h;
        h.setMode5x10(true);
        QAccessibleInterface* dot = Dot(h, tag);
        QVERIFY(dot);
        QCOMPARE(dot->role(), QAccessible::CheckBox);
        QCOMPARE(dot->text(QAccessible::Name), name);
        QVERIFY(dot->state().checkable);
        QVERIFY(!dot->state().checked);
        h.clickCell(tag);
        QVERIFY(dot->state().checked);
        h.clickCell(tag, Qt::RightButton);
        QVERIFY(!dot->state().checked);
    }

    void aDotsActionTogglesItAsOneStep() {
        WindowHarness h;
        QAccessibleActionInterface* action = Dot(h, 2)->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
        action->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(h.disagreementWith(Art({"..#.."})), QString());
        QCOMPARE(h.find<QAction>("mnuEditUndo")->text(), QStringLiteral("&Undo Draw"));
        QVERIFY(h.modified());
        action->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(h.pattern(), TCharPattern{});
        QCOMPARE(h.doc()->History()->count(), 2);
    }

    // A screen reader follows the cursor: the dot under it has the focus (the events that
    // announce it reach the accessibility bus only, see the end-to-end tests).
    void theCursorsDotIsTheFocusedObject() {
        WindowHarness h;
        QVERIFY(h.show());
        QVERIFY(TabToTheGrid(h));
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(h.find("grdDots"));
        QCOMPARE(grid->focusChild(), Dot(h, 4));
        QVERIFY(Dot(h, 4)->state().focused);
        QVERIFY(!Dot(h, 3)->state().focused);
        QTest::keyClick(h.w->windowHandle(), Qt::Key_Down);
        QCOMPARE(grid->focusChild(), Dot(h, 9));
        QVERIFY(Dot(h, 9)->state().focused);
        QVERIFY(!Dot(h, 4)->state().focused);
        QTest::keyClick(h.w->windowHandle(), Qt::Key_Tab);
        QCOMPARE(grid->focusChild(), nullptr);
        QVERIFY(!Dot(h, 9)->state().focused);
    }

    void rowLabelsAreNamedAfterTheirRow() {
        WindowHarness h;
        h.setMode5x10(true);
        h.clickCell(4);
        h.trigger("mnuEditFlip");
        QCOMPARE(h.rowLabel(10)->text(), QStringLiteral("$10"));
        QCOMPARE(h.rowLabel(10)->accessibleName(), QStringLiteral("Row 11: $10"));
        QCOMPARE(h.rowLabel(0)->accessibleName(), QStringLiteral("Row 1: $00"));
        h.clickCell(1);
        QCOMPARE(h.rowLabel(0)->accessibleName(), QStringLiteral("Row 1: $02"));
        QCOMPARE(h.rowLabel(0)->text(), QStringLiteral("$02"));
    }
};

CELVORA_PROGRAM_TEST_MAIN(GridKeyboardTest)

#include "test_grid_keyboard.moc"
