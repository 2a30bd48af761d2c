// Undo and redo in the main window: every kind of step undone and redone with all it shows
// (the pattern, all 55 cells, the labels, the source line, the preview, the modified mark
// and Save's state), the captions that name the step, the clean state after Save and Open,
// a dragged stroke as one step, and the fresh history of New and Open.
#include "TestMain.h"
#include "WindowHarness.h"
#include "uLCDmap.h"

namespace {

// Dots in rows 8 to 10 too, so every step shows whether it reaches them.
const TCharPattern F = Art({"#....", "##...", "..#..", "...##", ".....", "#.#.#", ".....", "....#",
                            ".#...", "..#..", "...#."});

QAction* Undo(const WindowHarness& h) {
    return h.find<QAction>("mnuEditUndo");
}
QAction* Redo(const WindowHarness& h) {
    return h.find<QAction>("mnuEditRedo");
}

QPoint CellCentre(const WindowHarness& h, int tag) {
    return h.cell(tag)->mapTo(h.w, QPoint(12, 12));
}

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void theStartLeavesNothingToUndo() {
        WindowHarness h;
        QVERIFY(h.show());
        QVERIFY(!Undo(h)->isEnabled());
        QVERIFY(!Redo(h)->isEnabled());
        QCOMPARE(Undo(h)->text(), QStringLiteral("&Undo"));
        QCOMPARE(Redo(h)->text(), QStringLiteral("Re&do"));
        QCOMPARE(h.doc()->History()->count(), 0);
    }

    void eachStepUndoesAndRedoesAllItShows_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("tall");
        QTest::addColumn<QString>("name");
        QTest::addColumn<TCharPattern>("after");
        auto with = [](TCharPattern p, int row, int value) {
            p[row] = static_cast<std::uint8_t>(value);
            return p;
        };
        QTest::newRow("left click") << "click" << false << "Draw" << with(F, 0, 0x11);
        QTest::newRow("left click on a lit dot")
            << "click lit" << false << "Erase" << with(F, 0, 0x00);
        QTest::newRow("right click in row 10, 5 x 10")
            << "right" << true << "Erase" << with(F, 10, 0x00);
        QTest::newRow("right click on an unlit dot") << "right unlit" << false << "Erase" << F;
        QTest::newRow("Clear") << "mnuEditClear" << false << "Clear" << TCharPattern{};
        QTest::newRow("Fill") << "tbFill" << false << "Fill"
                              << Art({"#####", "#####", "#####", "#####", "#####", "#####", "#####",
                                      "#####", "#####", "#####", "#####"});
        QTest::newRow("Invert") << "mnuEditInvert" << false << "Invert"
                                << Art({".####", "..###", "##.##", "###..", "#####", ".#.#.",
                                        "#####", "####.", "#.###", "##.##", "###.#"});
        QTest::newRow("Mirror, 5 x 10")
            << "mnuEditMirror" << true << "Mirror"
            << Art({"....#", "...##", "..#..", "##...", ".....", "#.#.#", ".....", "#....", "...#.",
                    "..#..", ".#..."});
        QTest::newRow("Flip") << "tbFlip" << false << "Flip"
                              << Art({"....#", ".....", "#.#.#", ".....", "...##", "..#..", "##...",
                                      "#....", ".#...", "..#..", "...#."});
        QTest::newRow("Paste") << "paste" << false << "Paste" << with(F, 1, 0x19);
        QTest::newRow("Load Character") << "load" << false << "Load Character" << CharRom[65];
        QTest::newRow("Left arrow") << "left" << false << "Scroll Left"
                                    << Art({"....#", "#...#", ".#...", "..##.", ".....", ".#.##",
                                            ".....", "...#.", ".#...", "..#..", "...#."});
        QTest::newRow("Down arrow, 5 x 10")
            << "down" << true << "Scroll Down"
            << Art({"...#.", "#....", "##...", "..#..", "...##", ".....", "#.#.#", ".....", "....#",
                    ".#...", "..#.."});
    }
    void eachStepUndoesAndRedoesAllItShows() {
        QFETCH(QString, step);
        QFETCH(bool, tall);
        QFETCH(QString, name);
        QFETCH(TCharPattern, after);
        WindowHarness h;
        QVERIFY(h.show());
        h.setMode5x10(tall);
        if (step == "paste") {
            h.load(Art({".....", "....#"}));
            h.trigger("mnuEditCopy");
        }
        h.load(F);
        QVERIFY(!h.modified());

        if (step == "click") h.clickCell(0);
        if (step == "click lit") h.clickCell(4);
        if (step == "right") h.clickCell(51, Qt::RightButton);
        if (step == "right unlit") h.clickCell(0, Qt::RightButton);
        if (step.startsWith("mnu")) h.trigger(step.toLatin1().constData());
        if (step.startsWith("tb")) h.find<QToolButton>(step.toLatin1().constData())->click();
        if (step == "paste") h.trigger("mnuEditPaste");
        if (step == "load")
            QVERIFY(h.loadChar([](TfrmLoadChar& d) {
                WindowHarness::pickCode(d, 65);
                WindowHarness::pressOk(d);
            }));
        // From the source line: on the font buttons, where the focus starts, the arrows
        // choose the font.
        if (step == "left" || step == "down") h.find("edtSourceLine")->setFocus();
        if (step == "left") QTest::keyClick(h.w->windowHandle(), Qt::Key_Left);
        if (step == "down") QTest::keyClick(h.w->windowHandle(), Qt::Key_Down);

        QCOMPARE(h.disagreementWith(after), QString());
        QVERIFY(h.modified());
        QVERIFY(h.saveEnabled());
        QCOMPARE(Undo(h)->text(), "&Undo " + name);
        QVERIFY(Undo(h)->isEnabled());
        QVERIFY(!Redo(h)->isEnabled());

        Undo(h)->trigger();
        QCOMPARE(h.disagreementWith(F), QString());
        QVERIFY(!h.modified());
        QVERIFY(!h.saveEnabled());
        QVERIFY(!Undo(h)->isEnabled());
        QCOMPARE(Redo(h)->text(), "Re&do " + name);
        QCOMPARE(h.is5x10(), tall);

        Redo(h)->trigger();
        QCOMPARE(h.disagreementWith(after), QString());
        QVERIFY(h.modified());
        QVERIFY(h.saveEnabled());
        QVERIFY(!Redo(h)->isEnabled());
    }

    // Wherever the focus is: the read-only source line takes neither key for itself.
    void theShortcutsUndoAndRedo_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("redoKey");  // with Ctrl, and Shift for Z
        for (const char* focus : {"rbFontNorm", "edtSourceLine", "grdDots", "updnLead"}) {
            QTest::addRow("%s, Ctrl+Shift+Z", focus) << focus << int(Qt::Key_Z);
            QTest::addRow("%s, Ctrl+Y", focus) << focus << int(Qt::Key_Y);
        }
    }
    void theShortcutsUndoAndRedo() {
        QFETCH(QString, focus);
        QFETCH(int, redoKey);
        WindowHarness h;
        QVERIFY(h.show());
        h.trigger("mnuEditFill");
        h.trigger("mnuEditInvert");
        QWidget* target = h.find(focus.toLatin1().constData());
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QWindow* window = h.w->windowHandle();
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.sourceLine(), QStringLiteral("Char0 DATA $1F,$1F,$1F,$1F,$1F,$1F,$1F,$1F"));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.disagreementWith(TCharPattern{}), QString());
        QVERIFY(!h.modified());
        const Qt::KeyboardModifiers redo =
            redoKey == Qt::Key_Z ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        QTest::keyClick(window, Qt::Key(redoKey), redo);
        QTest::keyClick(window, Qt::Key(redoKey), redo);
        QCOMPARE(h.sourceLine(), QStringLiteral("Char0 DATA $00,$00,$00,$00,$00,$00,$00,$00"));
        QCOMPARE(h.pattern(), TCharPattern{});  // Invert of Fill
        QVERIFY(h.modified());
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // Undo never leaves "Modified" on the state that is in the file.
    void undoingBackToTheFilesStateClearsTheMark_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("saved") << "save";
        QTest::newRow("opened") << "open";
    }
    void undoingBackToTheFilesStateClearsTheMark() {
        QFETCH(QString, how);
        WindowHarness h;
        const QString file = h.path("f.LCD");
        h.trigger("mnuEditFill");
        if (how == "save") h.saveAs(file);
        if (how == "open") {
            writeBytes(file, patternBytes(F));
            h.prompts.boxAnswers = {platform::IDNO};
            h.prompts.fileAnswers = {file};
            h.trigger("mnuFileOpen");
            QVERIFY(!Undo(h)->isEnabled());  // Fill went with the old document
        }
        const TCharPattern inFile = h.pattern();
        QVERIFY(!h.modified());
        h.trigger("mnuEditMirror");
        h.clickCell(22);
        QVERIFY(h.modified());
        Undo(h)->trigger();
        QVERIFY(h.modified());
        Undo(h)->trigger();
        QCOMPARE(h.disagreementWith(inFile), QString());
        QCOMPARE(h.mark(), QString());
        QVERIFY(!h.saveEnabled());
        QCOMPARE(h.name(), QStringLiteral("f.LCD"));
        if (how == "save") {  // further back than the file: modified again
            Undo(h)->trigger();
            QCOMPARE(h.disagreementWith(TCharPattern{}), QString());
            QVERIFY(h.modified());
            QVERIFY(h.saveEnabled());
            Redo(h)->trigger();
            QVERIFY(!h.modified());
        }
        Redo(h)->trigger();
        QVERIFY(h.modified());
        QVERIFY(h.saveEnabled());
    }

    void newAndOpenStartAFreshHistory_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("New") << "mnuFileNew";
        QTest::newRow("Open") << "mnuFileOpen";
    }
    void newAndOpenStartAFreshHistory() {
        QFETCH(QString, command);
        WindowHarness h;
        writeBytes(h.path("o.LCD"), patternBytes(F));
        h.trigger("mnuEditFill");
        h.trigger("mnuEditInvert");
        Undo(h)->trigger();  // something to redo as well
        h.prompts.boxAnswers = {platform::IDNO};
        h.prompts.fileAnswers = {h.path("o.LCD")};
        h.trigger(command.toLatin1().constData());
        QCOMPARE(h.prompts.boxes.size(), 1);
        QVERIFY(!Undo(h)->isEnabled());
        QVERIFY(!Redo(h)->isEnabled());
        QCOMPARE(Undo(h)->text(), QStringLiteral("&Undo"));
        QCOMPARE(h.doc()->History()->count(), 0);
        QVERIFY(!h.modified());
    }

    // The cancelled command keeps the history as it was.
    void aCancelledNewKeepsTheHistory() {
        WindowHarness h;
        h.trigger("mnuEditFill");
        h.prompts.boxAnswers = {platform::IDCANCEL};
        h.trigger("mnuFileNew");
        QCOMPARE(Undo(h)->text(), QStringLiteral("&Undo Fill"));
    }

    void theFontSwitchIsNoStep() {
        WindowHarness h;
        h.find<QRadioButton>("rbFont5x10")->click();
        QVERIFY(!Undo(h)->isEnabled());
        QVERIFY(!h.modified());
        h.trigger("mnuEditFlip");  // over 11 rows
        h.find<QRadioButton>("rbFontNorm")->click();
        QCOMPARE(Undo(h)->text(), QStringLiteral("&Undo Flip"));
        Undo(h)->trigger();
        QVERIFY(!h.is5x10());  // undo gives back the pattern, never the mode
        QCOMPARE(h.disagreementWith(TCharPattern{}), QString());
    }

    // Left from an unlit dot lights every dot entered, right clears them; the labels, the
    // line and the preview follow each dot as it is entered, and the stroke is one step.
    void aDragAcrossARowIsOneStep_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<TCharPattern>("before");
        QTest::addColumn<TCharPattern>("after");
        QTest::newRow("left lights") << int(Qt::LeftButton) << Art({".....", ".....", ".#..."})
                                     << Art({".....", ".....", "#####"});
        QTest::newRow("left from a lit dot clears")
            << int(Qt::LeftButton) << Art({".....", ".....", "#.###"})
            << Art({".....", ".....", "....."});
        QTest::newRow("right clears") << int(Qt::RightButton) << Art({"#####", "#####", "#####"})
                                      << Art({"#####", "#####", "....."});
    }
    void aDragAcrossARowIsOneStep() {
        QFETCH(int, button);
        QFETCH(TCharPattern, before);
        QFETCH(TCharPattern, after);
        WindowHarness h;
        QVERIFY(h.show());
        h.load(before);
        QWindow* window = h.w->windowHandle();
        const Qt::MouseButton b = Qt::MouseButton(button);
        // Row 2 (tags 10 to 14) from its leftmost dot to its rightmost.
        QTest::mousePress(window, b, Qt::NoModifier, CellCentre(h, 14));
        const bool value = uBitWise::TestBit(after[2], 4);
        TCharPattern expected = before;
        for (int tag = 14; tag >= 10; --tag) {
            QTest::mouseMove(window, CellCentre(h, tag));
            uBitWise::WriteBit(expected[2], tag % 5, value);
            QCOMPARE(h.disagreementWith(expected), QString());
            QCOMPARE(h.rowLabel(2)->text(), QString::fromStdString(RowValueText(expected[2])));
        }
        QTest::mouseMove(window, CellCentre(h, 12));  // back over dots already done
        QTest::mouseRelease(window, b, Qt::NoModifier, CellCentre(h, 12));
        QCOMPARE(h.disagreementWith(after), QString());
        QCOMPARE(h.doc()->History()->count(), 1);
        QCOMPARE(Undo(h)->text(),
                 value ? QStringLiteral("&Undo Draw") : QStringLiteral("&Undo Erase"));
        Undo(h)->trigger();
        QCOMPARE(h.disagreementWith(before), QString());
        QVERIFY(!h.modified());
        Redo(h)->trigger();
        QCOMPARE(h.disagreementWith(after), QString());
    }

    // One jump of the mouse over the whole row still reaches the dots between, and moving
    // on after the release draws nothing.
    void aFastDragMissesNoDotAndEndsWithTheRelease() {
        WindowHarness h;
        QVERIFY(h.show());
        QWindow* window = h.w->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, CellCentre(h, 34));
        QTest::mouseMove(window, CellCentre(h, 30));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, CellCentre(h, 30));
        QTest::mouseMove(window, CellCentre(h, 25));
        QCOMPARE(h.disagreementWith(
                     Art({".....", ".....", ".....", ".....", ".....", ".....", "#####"})),
                 QString());
        // Hidden rows take nothing: a drag down past row 7 in 5 x 7 mode.
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, CellCentre(h, 39));
        QTest::mouseMove(window, CellCentre(h, 39) + QPoint(0, 3 * 26));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                            CellCentre(h, 39) + QPoint(0, 78));
        QCOMPARE(h.pattern()[8], std::uint8_t{0});
        QCOMPARE(h.pattern()[7], std::uint8_t{0x10});
        QCOMPARE(h.doc()->History()->count(), 2);
    }

    void aMiddleDragDrawsNothing() {
        WindowHarness h;
        QVERIFY(h.show());
        QWindow* window = h.w->windowHandle();
        QTest::mousePress(window, Qt::MiddleButton, Qt::NoModifier, CellCentre(h, 4));
        QTest::mouseMove(window, CellCentre(h, 0));
        QTest::mouseRelease(window, Qt::MiddleButton, Qt::NoModifier, CellCentre(h, 0));
        QCOMPARE(h.pattern(), TCharPattern{});
        QVERIFY(!h.modified());
        QVERIFY(!Undo(h)->isEnabled());
    }

    // A click does not move the focus, so the arrows after it still scroll the pattern.
    void aClickLeavesTheFocusWhereItWas() {
        WindowHarness h;
        QVERIFY(h.show());
        QWidget* line = h.find("edtSourceLine");
        line->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), line);
        QTest::mouseClick(h.w->windowHandle(), Qt::LeftButton, Qt::NoModifier, CellCentre(h, 4));
        QCOMPARE(QApplication::focusWidget(), line);
        QTest::keyClick(h.w->windowHandle(), Qt::Key_Right);
        QCOMPARE(h.disagreementWith(Art({".#..."})), QString());
        QCOMPARE(Undo(h)->text(), QStringLiteral("&Undo Scroll Right"));
        QCOMPARE(h.doc()->History()->count(), 2);
    }
};

CELVORA_PROGRAM_TEST_MAIN(HistoryTest)

#include "test_history.moc"
