// The Edit menu's commands, Copy and Paste, and the arrow keys.
#include <QClipboard>

#include "TestMain.h"
#include "WindowHarness.h"

namespace {

// Rows 0 to 10; rows 8 to 10 hold dots so that every command shows whether it reaches them.
const TCharPattern F = Art({"#....", "##...", "..#..", "...##", ".....", "#.#.#", ".....", "....#",
                            ".#...", "..#..", "...#."});
const TCharPattern Full = Art({"#####", "#####", "#####", "#####", "#####", "#####", "#####",
                               "#####", "#####", "#####", "#####"});
const char* const kFLine7 = "Char0 DATA $10,$18,$04,$03,$00,$15,$00,$01";
const char* const kFLine10 = "Char0 DATA $10,$18,$04,$03,$00,$15,$00,$01,$08,$04,$02";

}  // namespace

class EditCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void commandTransformsAndRefreshesEverything_data();
    void commandTransformsAndRefreshesEverything();
    void copyPutsTheShownLineOnTheClipboard_data();
    void copyPutsTheShownLineOnTheClipboard();
    void copyNeverMarksModifiedEvenRightAfterNew();
    void pasteOverlaysTheCopiedCharacterOnAllRows();
    void pasteStaysEnabledAfterNew();
    void copyThenPasteOnAFreshStartOnlyMarksModified();
    void arrowKeyRotatesOnceAndStillReachesTheControl_data();
    void arrowKeyRotatesOnceAndStillReachesTheControl();
    void arrowsOnTheFontButtonsChooseTheFont_data();
    void arrowsOnTheFontButtonsChooseTheFont();
    void theFontButtonsAreOneTabStopTheChosenFont();
    void otherKeysEditNothing();
    void ctrlCInTheSourceLineCopiesItsSelectionElseTheCharacter();
    void shortcutsRunTheirCommands_data();
    void shortcutsRunTheirCommands();
};

void EditCommandsTest::commandTransformsAndRefreshesEverything_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("tall");
    QTest::addColumn<TCharPattern>("before");
    QTest::addColumn<TCharPattern>("after");
    for (bool tall : {false, true}) {
        const char* mode = tall ? " 5x10" : " 5x7";
        QTest::addRow("clear%s", mode) << "mnuEditClear" << tall << F << TCharPattern{};
        QTest::addRow("clear empty%s", mode)
            << "mnuEditClear" << tall << TCharPattern{} << TCharPattern{};
        QTest::addRow("fill%s", mode) << "mnuEditFill" << tall << F << Full;
        QTest::addRow("invert%s", mode)
            << "mnuEditInvert" << tall << F
            << Art({".####", "..###", "##.##", "###..", "#####", ".#.#.", "#####", "####.", "#.###",
                    "##.##", "###.#"});
    }
    // Invert drops bits 5 to 7 that a file may have brought in.
    TCharPattern high = F;
    high[0] |= 0xE0;
    QTest::newRow("invert high bits") << "mnuEditInvert" << false << high
                                      << Art({".####", "..###", "##.##", "###..", "#####", ".#.#.",
                                              "#####", "####.", "#.###", "##.##", "###.#"});
    QTest::newRow("mirror 5x7") << "mnuEditMirror" << false << F
                                << Art({"....#", "...##", "..#..", "##...", ".....", "#.#.#",
                                        ".....", "#....", ".#...", "..#..", "...#."});
    QTest::newRow("mirror 5x10") << "mnuEditMirror" << true << F
                                 << Art({"....#", "...##", "..#..", "##...", ".....", "#.#.#",
                                         ".....", "#....", "...#.", "..#..", ".#..."});
    QTest::newRow("flip 5x7") << "mnuEditFlip" << false << F
                              << Art({"....#", ".....", "#.#.#", ".....", "...##", "..#..", "##...",
                                      "#....", ".#...", "..#..", "...#."});
    QTest::newRow("flip 5x10") << "mnuEditFlip" << true << F
                               << Art({"...#.", "..#..", ".#...", "....#", ".....", "#.#.#",
                                       ".....", "...##", "..#..", "##...", "#...."});
}

// Every cell (hidden ones too), every label, the line and the preview follow; the
// document is marked modified even when no dot changed.
void EditCommandsTest::commandTransformsAndRefreshesEverything() {
    QFETCH(QString, action);
    QFETCH(bool, tall);
    QFETCH(TCharPattern, before);
    QFETCH(TCharPattern, after);
    WindowHarness h;
    h.setMode5x10(tall);
    h.load(before);
    QVERIFY(!h.modified());
    h.find<QAction>(action.toLatin1().constData())->trigger();
    QCOMPARE(h.disagreementWith(after), QString());
    QVERIFY(h.modified());
    QVERIFY(h.saveEnabled());
    QCOMPARE(h.is5x10(), tall);
}

void EditCommandsTest::copyPutsTheShownLineOnTheClipboard_data() {
    QTest::addColumn<bool>("tall");
    QTest::addColumn<bool>("useButton");
    QTest::addColumn<QString>("line");
    QTest::newRow("5x7 menu") << false << false << kFLine7;
    QTest::newRow("5x10 menu") << true << false << kFLine10;
    QTest::newRow("5x7 button") << false << true << kFLine7;
}

void EditCommandsTest::copyPutsTheShownLineOnTheClipboard() {
    QFETCH(bool, tall);
    QFETCH(bool, useButton);
    QFETCH(QString, line);
    WindowHarness h;
    QVERIFY(h.show());
    h.setMode5x10(tall);
    h.load(F);
    QApplication::clipboard()->clear();
    if (useButton)
        QTest::mouseClick(h.find<QToolButton>("tbCopy"), Qt::LeftButton);
    else
        h.find<QAction>("mnuEditCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), line);
    QCOMPARE(h.w->CopyBuffer, F);
    auto* edit = h.find<QLineEdit>("edtSourceLine");
    QCOMPARE(edit->text(), line);
    QVERIFY(!edit->hasSelectedText());
    QVERIFY(h.pasteEnabled());
    QVERIFY(!h.modified());
    QVERIFY(!h.saveEnabled());
    QCOMPARE(h.disagreementWith(F), QString());
}

void EditCommandsTest::copyNeverMarksModifiedEvenRightAfterNew() {
    WindowHarness h;
    QTest::mouseClick(h.cell(0), Qt::LeftButton);
    QVERIFY(h.modified());
    h.w->NewDocument();
    QVERIFY(!h.modified());
    h.find<QAction>("mnuEditCopy")->trigger();
    QVERIFY(!h.modified());
    QVERIFY(!h.saveEnabled());
}

// A dot lit in either stays lit; in 5 x 7 mode the hidden rows are merged as well.
void EditCommandsTest::pasteOverlaysTheCopiedCharacterOnAllRows() {
    WindowHarness h;
    h.load(F);
    h.find<QAction>("mnuEditCopy")->trigger();
    h.load(Art({"....#", "....#"}));
    QTest::mouseClick(h.find<QToolButton>("tbPaste"), Qt::LeftButton);
    TCharPattern merged = F;
    merged[0] |= 0x01;
    merged[1] |= 0x01;
    QCOMPARE(h.disagreementWith(merged), QString());
    QVERIFY(h.modified());
    QVERIFY(h.saveEnabled());
}

void EditCommandsTest::pasteStaysEnabledAfterNew() {
    WindowHarness h;
    h.load(F);
    h.find<QAction>("mnuEditCopy")->trigger();
    h.w->NewDocument();
    QVERIFY(h.pasteEnabled());
    QCOMPARE(h.pattern(), TCharPattern{});
    h.find<QAction>("mnuEditPaste")->trigger();
    QCOMPARE(h.disagreementWith(F), QString());
}

void EditCommandsTest::copyThenPasteOnAFreshStartOnlyMarksModified() {
    WindowHarness h;
    QVERIFY(!h.pasteEnabled());
    h.find<QAction>("mnuEditCopy")->trigger();
    h.find<QAction>("mnuEditPaste")->trigger();
    QCOMPARE(h.disagreementWith(TCharPattern{}), QString());
    QVERIFY(h.modified());
    QVERIFY(h.saveEnabled());
}

void EditCommandsTest::arrowKeyRotatesOnceAndStillReachesTheControl_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("tall");
    QTest::addColumn<TCharPattern>("before");
    QTest::addColumn<TCharPattern>("after");
    const int none = Qt::NoModifier;
    const TCharPattern left7 = Art({"....#", "#...#", ".#...", "..##.", ".....", ".#.##", ".....",
                                    "...#.", ".#...", "..#..", "...#."});
    const TCharPattern right7 = Art({".#...", ".##..", "...#.", "#...#", ".....", "##.#.", ".....",
                                     "#....", ".#...", "..#..", "...#."});
    const TCharPattern up10 = Art({"##...", "..#..", "...##", ".....", "#.#.#", ".....", "....#",
                                   ".#...", "..#..", "...#.", "#...."});
    QTest::newRow("left in the source line")
        << "edtSourceLine" << int(Qt::Key_Left) << none << false << F << left7;
    QTest::newRow("shift+left in the source line")
        << "edtSourceLine" << int(Qt::Key_Left) << int(Qt::ShiftModifier) << false << F << left7;
    QTest::newRow("ctrl+right in the source line")
        << "edtSourceLine" << int(Qt::Key_Right) << int(Qt::ControlModifier) << false << F
        << right7;
    QTest::newRow("up on the lead up-down")
        << "updnLead" << int(Qt::Key_Up) << none << true << F << up10;
    QTest::newRow("left on the lead up-down, passed up to the window")
        << "updnLead" << int(Qt::Key_Left) << none << false << F << left7;
    QTest::newRow("left on a full character")
        << "edtSourceLine" << int(Qt::Key_Left) << none << true << Full << Full;
}

void EditCommandsTest::arrowKeyRotatesOnceAndStillReachesTheControl() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, tall);
    QFETCH(TCharPattern, before);
    QFETCH(TCharPattern, after);
    WindowHarness h;
    QVERIFY(h.show());
    h.setMode5x10(tall);
    h.load(before);
    auto* edit = h.find<QLineEdit>("edtSourceLine");
    edit->setCursorPosition(20);
    QWidget* target = h.find(focus.toLatin1().constData());
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    auto* lead = h.find<platform::TUpDown>("updnLead");

    QTest::keyClick(h.w->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(h.disagreementWith(after), QString());
    QVERIFY(h.modified());
    QVERIFY(h.saveEnabled());
    // The font mode never changes with an arrow, and the focus stays where it was.
    QCOMPARE(h.is5x10(), tall);
    QCOMPARE(QApplication::focusWidget(), target);
    if (focus == QLatin1String("edtSourceLine")) {
        // The box got the key too: its caret moved (or the selection grew with Shift).
        QVERIFY(edit->cursorPosition() != 20);
        QCOMPARE(edit->hasSelectedText(), modifiers == Qt::ShiftModifier);
    }
    const int leadCode = focus == QLatin1String("updnLead") && key == Qt::Key_Up ? 33 : 32;
    QCOMPARE(lead->Position(), leadCode);
    QCOMPARE(h.find<QLabel>("lblLeadChar")->text(), QStringLiteral("Lead #: %1").arg(leadCode));
}

void EditCommandsTest::arrowsOnTheFontButtonsChooseTheFont_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("down on 5 x 7") << "rbFontNorm" << int(Qt::Key_Down) << "rbFont5x10";
    QTest::newRow("right on 5 x 7") << "rbFontNorm" << int(Qt::Key_Right) << "rbFont5x10";
    QTest::newRow("up on 5 x 10") << "rbFont5x10" << int(Qt::Key_Up) << "rbFontNorm";
    QTest::newRow("left on 5 x 10") << "rbFont5x10" << int(Qt::Key_Left) << "rbFontNorm";
    QTest::newRow("up on 5 x 7: nothing above") << "rbFontNorm" << int(Qt::Key_Up) << "rbFontNorm";
}

// As in any group of radio buttons: the arrows move the choice and the focus with it, and
// rotate nothing.
void EditCommandsTest::arrowsOnTheFontButtonsChooseTheFont() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, chosen);
    WindowHarness h;
    QVERIFY(h.show());
    h.setMode5x10(focus == QLatin1String("rbFont5x10"));
    h.load(F);
    QWidget* target = h.find(focus.toLatin1().constData());
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(h.w->windowHandle(), Qt::Key(key));
    QCOMPARE(h.disagreementWith(F), QString());
    QCOMPARE(h.is5x10(), chosen == QLatin1String("rbFont5x10"));
    QCOMPARE(QApplication::focusWidget()->objectName(), chosen);
}

// Tab leaves the group and Shift+Tab comes back to the chosen font, however it was chosen.
void EditCommandsTest::theFontButtonsAreOneTabStopTheChosenFont() {
    WindowHarness h;
    QVERIFY(h.show());
    QTRY_COMPARE(QApplication::focusWidget(), h.find("rbFontNorm"));
    QTest::keyClick(h.w->windowHandle(), Qt::Key_Down);  // by the keyboard
    QTest::keyClick(h.w->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("updnLead"));
    QTest::keyClick(h.w->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rbFont5x10"));
    h.find("updnLead")->setFocus();
    h.setMode5x10(false);  // not by the keyboard
    QTest::keyClick(h.w->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rbFontNorm"));
    QTest::keyClick(h.w->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("updnLead"));
}

void EditCommandsTest::otherKeysEditNothing() {
    WindowHarness h;
    QVERIFY(h.show());
    h.load(F);
    h.find("edtSourceLine")->setFocus();
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_A, Qt::Key_Space, Qt::Key_PageDown})
        QTest::keyClick(h.w->windowHandle(), key);
    QCOMPARE(h.disagreementWith(F), QString());
    QVERIFY(!h.modified());
}

void EditCommandsTest::ctrlCInTheSourceLineCopiesItsSelectionElseTheCharacter() {
    WindowHarness h;
    QVERIFY(h.show());
    h.load(F);
    auto* edit = h.find<QLineEdit>("edtSourceLine");
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QApplication::clipboard()->clear();
    edit->setSelection(6, 4);
    QTest::keyClick(h.w->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("DATA"));
    QVERIFY(!h.pasteEnabled());  // the selection only, no Copy command
    QCOMPARE(h.w->CopyBuffer, TCharPattern{});
    edit->deselect();
    QTest::keyClick(h.w->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromLatin1(kFLine7));
    QVERIFY(h.pasteEnabled());
    QCOMPARE(h.w->CopyBuffer, F);
    QVERIFY(!h.modified());
}

void EditCommandsTest::shortcutsRunTheirCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expect");
    QTest::newRow("Ctrl+N: New") << int(Qt::Key_N) << "new";
    QTest::newRow("Ctrl+O: Open") << int(Qt::Key_O) << "open";
    QTest::newRow("Ctrl+S: Save") << int(Qt::Key_S) << "save";
    QTest::newRow("Ctrl+C: Copy") << int(Qt::Key_C) << "copy";
    QTest::newRow("Ctrl+V: Paste") << int(Qt::Key_V) << "paste";
}

// From the font buttons, where the focus is after start.
void EditCommandsTest::shortcutsRunTheirCommands() {
    QFETCH(int, key);
    QFETCH(QString, expect);
    WindowHarness h;
    QVERIFY(h.show());
    QTRY_COMPARE(QApplication::focusWidget(), h.find("rbFontNorm"));
    h.trigger("mnuEditCopy");  // an empty character to paste
    h.load(F);
    h.clickCell(0);
    h.prompts.boxAnswers = {platform::IDNO};
    h.prompts.fileAnswers = {std::nullopt};
    QApplication::clipboard()->clear();
    QTest::keyClick(h.w->windowHandle(), Qt::Key(key), Qt::ControlModifier);
    if (expect == "new") QCOMPARE(h.pattern(), TCharPattern{});
    if (expect == "open") QCOMPARE(h.prompts.openDialogs.size(), 1);
    if (expect == "save") QCOMPARE(h.prompts.saveDialogs.size(), 1);  // untitled: Save As
    if (expect == "copy")
        QCOMPARE(QApplication::clipboard()->text().left(15), QStringLiteral("Char0 DATA $11,"));
    if (expect == "paste")
        QCOMPARE(h.find<QAction>("mnuEditUndo")->text(), QStringLiteral("&Undo Paste"));
    QCOMPARE(h.prompts.boxes.size(), expect == "new" || expect == "open" ? 1 : 0);
}

CELVORA_PROGRAM_TEST_MAIN(EditCommandsTest)

#include "test_edit_commands.moc"
