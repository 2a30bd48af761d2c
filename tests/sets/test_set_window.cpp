// The Character Set window driven from the main window as a user drives it: the passage
// into and out of the set with its prompts, the slots the editor edits and their pictures,
// each slot's own history, the mode hiding slots without losing them, moving, clearing and
// filling slots, what it tells other windows, and what screen readers read of it.
#include <QAccessible>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>

#include "RomChartModel.h"
#include "RomChartView.h"
#include "SetHarness.h"
#include "SourceText.h"
#include "TestMain.h"
#include "uCharacterRom.h"

// Lets QVariant and Qt's meta-object code carry this type. The macro specializes a Qt template and
// therefore has to stand at global scope, before the unnamed namespace is opened.
Q_DECLARE_METATYPE(std::optional<TCharacterSet>)

namespace {

// Eleven rows with dots in rows 8 to 10 as well, so a path that keeps only the eight rows of 5 x 7
// mode gives a different pattern.
const TCharPattern kHeart = Art({".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....",
                                 ".....", "#...#", ".#.#.", "..#.."});

// Sends a drop of slot `from` of window onto button, as a drag ending there would.
bool Drop(SlotButton* button, int from, const QWidget* window) {
    // The events only borrow the data, so the pointer has to outlive both of them. sendEvent
    // delivers at once, which makes this local owner enough.
    std::unique_ptr<QMimeData> data(SlotButton::DragData(from, window));
    const QPoint at = button->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &enter);
    // A drop is sent only after the button has accepted the enter event, as in a real drag. A
    // refusal at either stage returns false.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &drop);
    return drop.isAccepted();
}

}  // namespace

// Each test builds a SetHarness, opens the set window through the main window and then acts by
// menu, mouse, keys or accessibility actions. Results are read on several sides at once: the set
// document, the dots in the editor, the slot buttons' pictures and the status name, since an edit
// has to reach them all. Most expectations start from NumberedSet, whose slots all differ, so a
// character in the wrong slot shows. Prompt answers must be queued before the action that raises
// the prompt.
class SetWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void theWindowIsBuiltWhenFirstOpened() {
        SetHarness h;
        // Neither the accessor nor the main window's children know the window yet: it is built at
        // the first opening and not with the main window.
        QVERIFY(!h.win());
        QVERIFY(!h.w->findChild<TfrmCharacterSet*>());
        TfrmCharacterSet* window = h.open();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Character Set"));
        QVERIFY(h.prompts.boxes.isEmpty());
        // Closing hides the window and keeps the object, so pointers to it and to its widgets stay
        // good across a close and a reopening.
        QVERIFY(h.closeSet());
        QCOMPARE(h.open(), window);  // the same window again
    }

    // The character on show becomes slot 0 of an untitled set; a modified one is asked about.
    void openingTakesTheCharacterOnShowIntoSlot0_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        // An answer of 0 means that no box is expected; the test then queues none and counts zero
        // boxes.
        QTest::newRow("unmodified: nothing asked") << false << 0 << true;
        QTest::newRow("modified, Yes: saved first") << true << platform::IDYES << true;
        QTest::newRow("modified, No") << true << platform::IDNO << true;
        QTest::newRow("modified, Cancel") << true << platform::IDCANCEL << false;
    }
    void openingTakesTheCharacterOnShowIntoSlot0() {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, opens);
        SetHarness h;
        h.setMode5x10(true);
        h.load(kHeart);
        if (modified) h.clickCell(0);
        // Read after the click, so in the No row the edited character is what slot 0 must hold: No
        // declines the saving, not the edit.
        const TCharPattern onShow = h.pattern();
        if (answer) h.prompts.boxAnswers = {answer};
        // The character is untitled, so Yes leads on to Save As, which takes this path. The other
        // rows leave it unused, and heart.LCD must then not exist.
        h.prompts.fileAnswers = {h.path("heart.LCD")};
        h.open();
        QCOMPARE(h.prompts.boxes.size(), modified ? 1 : 0);
        if (modified)
            QCOMPARE(h.prompts.boxes[0].text, QStringLiteral("Save changes to Untitled.LCD?"));
        QCOMPARE(QFile::exists(h.path("heart.LCD")), answer == platform::IDYES);
        QCOMPARE(h.set() != nullptr, opens);
        if (!opens) {
            // When the opening is cancelled the window may not have been built at all, so a null
            // pointer is as good as a hidden window.
            QVERIFY(!h.win() || !h.win()->isVisible());
            QCOMPARE(h.name(), QStringLiteral("Untitled.LCD"));
            QVERIFY(h.modified());
            return;
        }
        TCharacterSet expected;
        expected.mode = FontMode::Font5x10;
        expected.patterns[0] = onShow;
        QCOMPARE(h.set()->Value(), expected);
        QCOMPARE(h.disagreementWith(onShow), QString());
        QVERIFY(h.is5x10());
        QCOMPARE(h.name(), QStringLiteral("Untitled.lcdset [0]"));
        // The new set starts out unmodified even when the character it took over had unsaved
        // changes.
        QVERIFY(!h.modified());
        QVERIFY(!h.saveEnabled());
        QVERIFY(h.slotButton(0)->isChecked());
    }

    // The selected slot stays in the editor as an untitled character in the set's mode.
    void closingLeavesTheSelectedSlotInTheEditor_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveAsChosen");
        QTest::addColumn<bool>("closes");
        QTest::newRow("unmodified: nothing asked") << false << 0 << false << true;
        QTest::newRow("modified, Yes: saved first") << true << platform::IDYES << true << true;
        // Yes followed by a cancelled Save As has saved nothing, so the window must stay open just
        // as with Cancel.
        QTest::newRow("modified, Yes, Save As cancelled")
            << true << platform::IDYES << false << false;
        QTest::newRow("modified, No") << true << platform::IDNO << false << true;
        QTest::newRow("modified, Cancel") << true << platform::IDCANCEL << false << false;
    }
    void closingLeavesTheSelectedSlotInTheEditor() {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, saveAsChosen);
        QFETCH(bool, closes);
        SetHarness h;
        h.openWith(NumberedSet(FontMode::Font5x10));
        h.selectSlot(2);
        if (modified) h.clickCell(4);
        // Both copies are taken after the edit and before the close: slot2 is what the editor must
        // show once the set is gone, before is what a refused close must leave untouched.
        const TCharPattern slot2 = h.set()->Value().patterns[2];
        const TCharacterSet before = h.set()->Value();
        if (answer) h.prompts.boxAnswers = {answer};
        if (saveAsChosen)
            h.prompts.fileAnswers = {h.path("numbers.lcdset")};
        else
            h.prompts.fileAnswers = {std::nullopt};
        QCOMPARE(h.closeSet(), closes);
        QCOMPARE(h.prompts.boxes.size(), modified ? 1 : 0);
        if (modified)
            QCOMPARE(h.prompts.boxes[0].text, QStringLiteral("Save changes to Untitled.lcdset?"));
        QCOMPARE(QFile::exists(h.path("numbers.lcdset")), saveAsChosen);
        if (!closes) {
            QVERIFY(h.win()->isVisible());
            QCOMPARE(h.set()->Value(), before);
            QCOMPARE(h.name(), QStringLiteral("Untitled.lcdset [2]"));
            QVERIFY(h.modified());
            return;
        }
        QVERIFY(!h.set());
        QVERIFY(!h.win()->isVisible());
        QCOMPARE(h.disagreementWith(slot2), QString());
        QVERIFY(h.is5x10());
        QCOMPARE(h.name(), QStringLiteral("Untitled.LCD"));
        QVERIFY(!h.modified());
        // The slot's undo steps do not follow it into the character: they belong to the set that
        // was closed.
        QVERIFY(!h.find<QAction>("mnuEditUndo")->isEnabled());
        // The File commands are the character's again.
        h.prompts.fileAnswers.clear();
        // In the rows without a Save As of the set, the cancel answer queued above is still
        // waiting. It was cleared first so that it cannot answer this dialog.
        h.saveAs(h.path("two.LCD"));
        QCOMPARE(h.prompts.saveDialogs.last().title, QStringLiteral("Save LCD Definition"));
        QVERIFY(QFile::exists(h.path("two.LCD")));
    }

    void theEditorEditsTheSelectedSlotAndItsPictureFollows() {
        SetHarness h;
        h.openWith(NumberedSet());
        h.selectSlot(3);
        QCOMPARE(h.set()->SelectedSlot(), 3);
        QCOMPARE(h.disagreementWith(NumberedSet().patterns[3]), QString());
        QCOMPARE(h.name(), QStringLiteral("Untitled.lcdset [3]"));
        h.clickCell(0);  // row 0, the rightmost dot
        h.trigger("mnuEditMirror");
        TCharacterSet expected = NumberedSet();
        // Rows 0 to 3 of slot 3 are 0x10. The click makes row 0 0x11, which is its own mirror
        // image, and rows 1 to 3 turn from 0x10 into 0x01. The remaining rows are expected as they
        // were.
        expected.patterns[3][0] = 0x11;
        for (int row = 1; row <= 3; ++row) expected.patterns[3][row] = 0x01;
        QCOMPARE(h.set()->Value(), expected);
        QCOMPARE(h.disagreementWith(expected.patterns[3]), QString());
        QVERIFY(h.modified());
        QCOMPARE(h.slotPicture(3), SetHarness::expectedSlotPicture(expected, 3));
        // An untouched neighbour is checked too, so an edit that leaks into another slot's picture
        // is caught.
        QCOMPARE(h.slotPicture(2), SetHarness::expectedSlotPicture(expected, 2));
        // In 5 x 7 mode slot n answers to codes n and n + 8, here 3 and 11, and the description
        // lists the eight rows in use.
        QCOMPARE(h.slotButton(3)->accessibleDescription(),
                 QStringLiteral("Codes 3 and 11; rows $11,$01,$01,$01,$00,$00,$00,$00"));
        QCOMPARE(h.slotButton(3)->text(), QStringLiteral("Slot 3\n3, 11"));
        QCOMPARE(Rgb(h.win()->imgDisplay->Picture()),
                 Rgb(h.expectedDisplay(h.win()->edtDisplayText->toPlainText())));
    }

    void eachSlotHasItsOwnHistoryAndUndoFollowsTheSelection() {
        SetHarness h;
        h.openWith(NumberedSet());
        h.selectSlot(1);
        h.trigger("mnuEditInvert");
        auto* undo = h.find<QAction>("mnuEditUndo");
        QCOMPARE(undo->text(), QStringLiteral("&Undo Invert"));
        h.selectSlot(5);
        // Undo is off although the set as a whole is modified: the command looks at the history of
        // the selected slot, and slot 5 has no step yet.
        QVERIFY(!undo->isEnabled());
        QVERIFY(h.modified());  // slot 1 still holds the change
        h.trigger("mnuEditFill");
        QCOMPARE(undo->text(), QStringLiteral("&Undo Fill"));
        // This takes back slot 5's Fill and must not reach slot 1's Invert, although that step is
        // still pending in its own history.
        h.trigger("mnuEditUndo");
        QCOMPARE(h.disagreementWith(NumberedSet().patterns[5]), QString());
        h.selectSlot(1);
        QVERIFY(undo->isEnabled());
        h.trigger("mnuEditUndo");
        QCOMPARE(h.set()->Value(), NumberedSet());
        // With the steps of both slots undone, the set counts as unmodified again: the mark
        // follows all the histories together, not just the one on show.
        QVERIFY(!h.modified());
        QVERIFY(!h.saveEnabled());
        h.trigger("mnuEditRedo");
        QCOMPARE(h.slotPicture(1), SetHarness::expectedSlotPicture(h.set()->Value(), 1));
        QVERIFY(h.modified());
    }

    void theModeHidesSlotsFourToSevenAndKeepsThem() {
        SetHarness h;
        h.openWith(NumberedSet());
        // Slot 6 is chosen because the coming switch hides it. The editor cannot go on showing a
        // hidden slot, so the selection has to move to slot 0.
        h.selectSlot(6);
        h.setMode5x10(true);
        for (int slot = 0; slot < kSetSlots; ++slot)
            QCOMPARE(h.slotButton(slot)->isVisible(), slot < 4);
        QCOMPARE(h.set()->SelectedSlot(), 0);
        QCOMPARE(h.disagreementWith(NumberedSet().patterns[0]), QString());
        QCOMPARE(h.name(), QStringLiteral("Untitled.lcdset [0]"));
        // In 5 x 10 mode a slot takes two codes, 2n and 2n + 1, and the same plus 8. For slot 1
        // that gives 2, 3, 10 and 11, which is why only four slots remain.
        QCOMPARE(h.slotButton(1)->text(), QStringLiteral("Slot 1\n2, 3, 10, 11"));
        // Eleven rows are listed now. The $02 in row 9 was there before the switch but hidden by 5
        // x 7 mode.
        QCOMPARE(h.slotButton(1)->accessibleDescription(),
                 QStringLiteral("Codes 2, 3, 10 and 11; rows $10,$10,$00,$00,$00,$00,$00,$00,"
                                "$00,$02,$00"));
        QCOMPARE(h.slotPicture(1),
                 SetHarness::expectedSlotPicture(NumberedSet(FontMode::Font5x10), 1));
        QVERIFY(h.modified());  // the mode is part of the set
        h.setMode5x10(false);
        // Equality of the whole set shows that the switch and its reversal lost neither the hidden
        // slots nor the hidden rows.
        QCOMPARE(h.set()->Value(), NumberedSet());
        for (int slot = 0; slot < kSetSlots; ++slot) QVERIFY(h.slotButton(slot)->isVisible());
        h.selectSlot(6);
        QCOMPARE(h.disagreementWith(NumberedSet().patterns[6]), QString());
    }

    // A saved set switched to the other mode is unsaved work: Save comes on, the Undo item
    // names the switch, and closing asks before the switch is lost.
    void aModeSwitchOfASavedSetIsAnEditOfTheSet_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("fileIs5x10");
        QTest::newRow("Yes saves the mode") << int(platform::IDYES) << true;
        QTest::newRow("No keeps the file") << int(platform::IDNO) << false;
    }
    void aModeSwitchOfASavedSetIsAnEditOfTheSet() {
        QFETCH(int, answer);
        QFETCH(bool, fileIs5x10);
        SetHarness h;
        h.openWith(NumberedSet());
        // Saving first gives a known clean state, so whatever turns the modified mark and Save on
        // afterwards is the mode switch alone.
        h.saveAs(h.path("battery.lcdset"));
        QVERIFY(!h.saveEnabled());
        h.setMode5x10(true);
        QVERIFY(h.modified());
        QVERIFY(h.saveEnabled());
        QCOMPARE(h.find<QAction>("mnuEditUndo")->text(), QStringLiteral("&Undo 5 x 10 Font"));
        // The switch is an ordinary step: undoing it returns to the saved state, and with it the
        // modified mark goes off. Redo brings the unsaved switch back for the question at the
        // close.
        h.trigger("mnuEditUndo");
        QVERIFY(!h.is5x10());
        QVERIFY(!h.modified());
        h.trigger("mnuEditRedo");
        QVERIFY(h.is5x10());
        h.prompts.boxAnswers = {answer};
        QVERIFY(h.closeSet());
        QCOMPARE(h.prompts.boxes.size(), 1);
        QCOMPARE(h.prompts.boxes[0].text, QStringLiteral("Save changes to battery.lcdset?"));
        // The file is read from disk to learn its mode. Yes writes to the name the set already
        // has, so no file answer is queued.
        QCOMPARE(core::ReadSetFile(h.path("battery.lcdset").toStdString()).mode,
                 fileIs5x10 ? FontMode::Font5x10 : FontMode::Font5x7);
    }

    // The main window says what it edits while the set is open, and only then.
    void theMainWindowsTitleNamesTheSetAndTheSlotOnShow() {
        SetHarness h;
        QCOMPARE(h.w->windowTitle(), QStringLiteral("Celvora"));
        h.openWith(NumberedSet());
        QCOMPARE(h.w->windowTitle(), QStringLiteral("Untitled.lcdset [0] - Celvora"));
        h.selectSlot(3);
        h.saveAs(h.path("battery.lcdset"));
        QCOMPARE(h.w->windowTitle(), QStringLiteral("battery.lcdset [3] - Celvora"));
        QVERIFY(h.closeSet());
        QCOMPARE(h.w->windowTitle(), QStringLiteral("Celvora"));
    }

    // In the order column, the digit at position n is the slot whose character is now in slot n. A
    // move is no swap: dragging 1 onto 4 gives 02341567, where 2, 3 and 4 each step one place to
    // the left to make room.
    void slotsMoveByDragAndByKeys_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("dragged from 1 onto 4") << "drag 1 4"
                                               << "02341567" << 4;
        QTest::newRow("dragged from 6 onto 0") << "drag 6 0"
                                               << "60123457" << 0;
        QTest::newRow("Ctrl+Right") << "ctrl-right 1"
                                    << "02134567" << 2;
        QTest::newRow("Ctrl+Left at the first does nothing") << "ctrl-left 0"
                                                             << "01234567" << 0;
        QTest::newRow("Move Left") << "move-left 5"
                                   << "01235467" << 4;
        QTest::newRow("Move Right") << "move-right 7"
                                    << "01234567" << 7;
    }
    void slotsMoveByDragAndByKeys() {
        QFETCH(QString, how);
        QFETCH(QString, order);
        QFETCH(int, selectedAfter);
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(NumberedSet());
        // The first word is the gesture, the second the slot it starts from, and a drag has a
        // third, the slot it ends on.
        const QStringList words = how.split(QLatin1Char(' '));
        const int slot = words[1].toInt();
        h.selectSlot(slot);
        if (words[0] == QLatin1String("drag")) {
            QVERIFY(Drop(h.slotButton(words[2].toInt()), slot, window));
        } else if (words[0].startsWith(QLatin1String("ctrl"))) {
            h.slotButton(slot)->setFocus();
            QTest::keyClick(h.slotButton(slot),
                            words[0].endsWith(QLatin1String("left")) ? Qt::Key_Left : Qt::Key_Right,
                            Qt::ControlModifier);
        } else {
            QTest::mouseClick(
                words[0] == QLatin1String("move-left") ? window->btnMoveLeft : window->btnMoveRight,
                Qt::LeftButton);
        }
        QCOMPARE(SlotOrder(*h.set()), order);
        QCOMPARE(h.set()->SelectedSlot(), selectedAfter);
        QVERIFY(h.slotButton(selectedAfter)->isChecked());
        QCOMPARE(h.name(), QStringLiteral("Untitled.lcdset [%1]").arg(selectedAfter));
        // The selection travels with the character, so the editor must still show the pattern it
        // showed before the move, now under another slot number.
        QCOMPARE(h.disagreementWith(NumberedSet().patterns[slot]), QString());
        // A move that goes nowhere, such as Ctrl+Left on slot 0, must not mark the set as
        // modified.
        QCOMPARE(h.modified(), order != QLatin1String("01234567"));
        // All eight pictures are compared because a move also shifts the slots between its two
        // ends.
        for (int n = 0; n < kSetSlots; ++n)
            QCOMPARE(h.slotPicture(n), SetHarness::expectedSlotPicture(h.set()->Value(), n));
        if (order == QLatin1String("01234567")) return;
        // A step of the set: undone, every character is back in its place, the selection with
        // the one it was on.
        QCOMPARE(h.set()->History()->undoText(), QStringLiteral("Move Slot"));
        // Undo is called on the set's own history, since a move concerns several slots and not the
        // steps of a single one.
        h.set()->History()->undo();
        QCOMPARE(SlotOrder(*h.set()), QStringLiteral("01234567"));
        QCOMPARE(h.set()->SelectedSlot(), slot);
        QVERIFY(!h.modified());
        h.set()->History()->redo();
        QCOMPARE(SlotOrder(*h.set()), order);
    }

    // Copy and Paste of the selected slot, by the keys and the slot's menu; Duplicate to
    // Next Slot fills the next one (asking first when it is drawn) and selects it.
    void slotsAreCopiedPastedAndDuplicated_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");     // to the question, when one is asked
        QTest::addColumn<QString>("order");  // the slots' patterns after it, by number
        QTest::addColumn<int>("selectedAfter");
        const int none = 0;
        QTest::newRow("Ctrl+C on 2, Ctrl+V on 5") << "copy 2 paste 5" << none << "01234267" << 5;
        QTest::newRow("copy and paste through the menu")
            << "menu-copy 6 menu-paste 0" << none << "61234567" << 0;
        QTest::newRow("pasted text of another program") << "text 3" << none << "01224567" << 3;
        QTest::newRow("Ctrl+C in the display text copies the text")
            << "copy 1 text-copy 4" << none << "01234567" << 4;
        QTest::newRow("duplicate onto a drawn slot, replaced")
            << "dup 3" << platform::IDYES << "01233567" << 4;
        QTest::newRow("duplicate onto a drawn slot, kept")
            << "dup 3" << platform::IDNO << "01234567" << 3;
        QTest::newRow("duplicate onto an empty slot asks nothing")
            << "clear 4 dup 3" << none << "01233567" << 4;
        QTest::newRow("duplicate on the last slot does nothing")
            << "dup 7" << none << "01234567" << 7;
    }
    void slotsAreCopiedPastedAndDuplicated() {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(QString, order);
        QFETCH(int, selectedAfter);
        SetHarness h;
        const TCharacterSet set = NumberedSet();  // row 9, which 5 x 7 mode hides, too
        TfrmCharacterSet* window = h.openWith(set);
        window->show();
        // Key shortcuts reach a window only while it is active, so the test waits for that before
        // it sends any keys.
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (answer) h.prompts.boxAnswers = {answer};
        const QStringList words = how.split(QLatin1Char(' '));
        bool cleared = false;
        // The string is read as pairs of an action and a slot, so "copy 2 paste 5" runs two
        // rounds. Each round selects and focuses its slot first, because the keys act on the
        // focused button.
        for (int i = 0; i + 1 < words.size(); i += 2) {
            const QString& what = words[i];
            const int slot = words[i + 1].toInt();
            h.selectSlot(slot);
            h.slotButton(slot)->setFocus();
            if (what == QLatin1String("copy"))
                QTest::keyClick(h.slotButton(slot), Qt::Key_C, Qt::ControlModifier);
            if (what == QLatin1String("paste"))
                QTest::keyClick(h.slotButton(slot), Qt::Key_V, Qt::ControlModifier);
            // The menu runs its own event loop and would block the test, so the timer is set
            // before it opens and fires while it is up. The callback closes the menu and then
            // triggers the action itself.
            if (what.startsWith(QLatin1String("menu-"))) {
                // The menu acts on the slot it was opened on.
                QTimer::singleShot(0, window, [&] {
                    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    if (!menu) return;
                    QAction* act = what.endsWith(QLatin1String("copy")) ? window->actCopySlot
                                                                        : window->actPasteSlot;
                    QVERIFY(menu->actions().contains(act));
                    menu->close();
                    act->trigger();
                });
                // Another slot is selected first, for example 7 when the menu belongs to 6. The
                // check after the request then proves that opening the menu selects its own slot.
                h.selectSlot((slot + 1) % 8);
                emit h.slotButton(slot)->customContextMenuRequested(QPoint(4, 4));
                QCOMPARE(h.set()->SelectedSlot(), slot);
            }
            // Puts a source line of slot 2 on the clipboard as plain text, as another program
            // would, without anything beyond what the line says. In 5 x 7 form it has no row 9.
            if (what == QLatin1String("text")) {
                QGuiApplication::clipboard()->setText(
                    QString::fromStdString(SourceLineText(set.patterns[2], FontMode::Font5x7)));
                QTest::keyClick(h.slotButton(slot), Qt::Key_V, Qt::ControlModifier);
            }
            // With the focus in the text field, Ctrl+C must belong to the field and not to the
            // slot. The clipboard held a copied slot before, so finding the display text there
            // shows that it was replaced.
            if (what == QLatin1String("text-copy")) {
                window->edtDisplayText->setFocus();
                window->edtDisplayText->selectAll();
                QTest::keyClick(window->edtDisplayText, Qt::Key_C, Qt::ControlModifier);
                QCOMPARE(QGuiApplication::clipboard()->text(),
                         window->edtDisplayText->toPlainText());
                h.slotButton(slot)->setFocus();
            }
            if (what == QLatin1String("clear")) {
                h.set()->ClearSlot(slot);
                cleared = true;
            }
            if (what == QLatin1String("dup"))
                QTest::keyClick(h.slotButton(slot), Qt::Key_D, Qt::ControlModifier);
        }
        // Whole patterns are taken over by number, so a copy made inside the program has to carry
        // the hidden row 9 as well. Text from outside cannot, and the next lines blank that row
        // for it.
        TCharacterSet expected = set;
        for (int n = 0; n < kSetSlots; ++n)
            expected.patterns[n] = set.patterns[order[n].digitValue()];
        if (how == QLatin1String("text 3")) expected.patterns[3][9] = 0;  // a line has 8 rows
        if (cleared && order == QLatin1String("01234567")) expected.patterns[4] = {};
        QCOMPARE(h.set()->Value(), expected);
        QCOMPARE(h.set()->SelectedSlot(), selectedAfter);
        // A question is expected exactly in the rows that supply an answer, so an empty target or
        // the last slot must not raise one.
        QCOMPARE(h.prompts.boxes.size(), answer ? 1 : 0);
        if (how.startsWith(QLatin1String("copy")))
            QCOMPARE(QGuiApplication::clipboard()->text().isEmpty(), false);
        QVERIFY(h.errors.shown.isEmpty());
    }

    void aPasteOfTextThatIsNoCharacterChangesNothing() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(NumberedSet());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
        h.selectSlot(2);
        h.slotButton(2)->setFocus();
        QTest::keyClick(h.slotButton(2), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(h.set()->Value(), NumberedSet());
        // One message is shown, and it names the word that could not be read; slot 2 keeps its
        // pattern.
        QCOMPARE(h.errors.shown.size(), 1);
        QVERIFY2(h.errors.shown.first().contains(QStringLiteral("'hello' is not a row value")),
                 qPrintable(h.errors.shown.first()));
    }

    void aSlotFromAnotherWindowIsNotTaken() {
        SetHarness h;
        h.openWith(NumberedSet());
        QWidget other;
        // The drag data names its source window. Here that is a bare widget, so the button must
        // refuse even though slot 1 is a valid number.
        QVERIFY(!Drop(h.slotButton(3), 1, &other));
        QCOMPARE(SlotOrder(*h.set()), QStringLiteral("01234567"));
    }

    void theArrowKeysSelectSlots_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        const int m7 = int(FontMode::Font5x7), m10 = int(FontMode::Font5x10);
        QTest::newRow("Right") << m7 << 2 << int(Qt::Key_Right) << 3;
        QTest::newRow("Left") << m7 << 2 << int(Qt::Key_Left) << 1;
        QTest::newRow("Left at the first") << m7 << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("Right at the last") << m7 << 7 << int(Qt::Key_Right) << 7;
        // The end of the row depends on the mode: with four slots in use, Right on slot 3 must not
        // move on to the hidden slot 4.
        QTest::newRow("Right at the last in use, 5 x 10") << m10 << 3 << int(Qt::Key_Right) << 3;
    }
    void theArrowKeysSelectSlots() {
        QFETCH(int, mode);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        SetHarness h;
        h.openWith(NumberedSet(FontMode(mode)));
        h.selectSlot(from);
        QTest::keyClick(h.slotButton(from), Qt::Key(key));
        QCOMPARE(h.set()->SelectedSlot(), to);
        QVERIFY(h.slotButton(to)->isChecked());
        // The keyboard focus has to go with the selection, or the next arrow key would start again
        // from the old slot. focusWidget() is asked of the window, so this holds even when the
        // window is not active.
        QCOMPARE(h.win()->focusWidget(), h.slotButton(to));
        QCOMPARE(h.disagreementWith(NumberedSet().patterns[to]), QString());
    }

    void aSlotIsClearedAndFilledFromAFileOrTheRom_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<TCharPattern>("expected");
        QTest::addColumn<QString>("step");
        QTest::newRow("Clear") << "clear" << TCharPattern{} << "Clear";
        QTest::newRow("Delete on the slot") << "delete" << TCharPattern{} << "Clear";
        // All 11 rows, in the set's mode: the file's 5 x 10 mode does not come along.
        QTest::newRow("From File... of a 5 x 10 file") << "file" << kHeart << "Load File";
        // Code 65 is the letter A. The expected glyph is read from the A00 ROM table, and the
        // dialog is later driven to pick the same code.
        QTest::newRow("From ROM...") << "rom" << RomGlyph(RomCode::A00, 65) << "Load Character";
    }
    void aSlotIsClearedAndFilledFromAFileOrTheRom() {
        QFETCH(QString, how);
        QFETCH(TCharPattern, expected);
        QFETCH(QString, step);
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(NumberedSet());
        h.selectSlot(4);
        h.clickCell(54);  // a change of the set: nothing of it may be asked about
        QByteArray tallFile = patternBytes(kHeart);
        // The top bit of the first byte marks the file as 5 x 10. It is a flag and not a dot, so
        // the expected pattern is kHeart without it, and the set's mode must still be 5 x 7
        // afterwards.
        tallFile[0] = char(tallFile[0] | 0x80);
        writeBytes(h.path("heart.LCD"), tallFile);
        if (how == "clear") QTest::mouseClick(window->btnClearSlot, Qt::LeftButton);
        if (how == "delete") {
            h.slotButton(4)->setFocus();
            QTest::keyClick(h.slotButton(4), Qt::Key_Delete);
        }
        if (how == "file") {
            h.prompts.fileAnswers = {h.path("heart.LCD")};
            QTest::mouseClick(window->btnLoadFile, Qt::LeftButton);
            QCOMPARE(h.prompts.openDialogs.last().title, QStringLiteral("Open LCD Definition"));
        }
        // The first function opens the dialog, the second works it while it is open: it picks the
        // code and presses OK.
        if (how == "rom")
            QVERIFY(h.withLoadChar([&] { QTest::mouseClick(window->btnLoadRom, Qt::LeftButton); },
                                   [](TfrmLoadChar& d) {
                                       WindowHarness::pickCode(d, 65);
                                       WindowHarness::pressOk(d);
                                   }));
        QVERIFY(h.prompts.boxes.isEmpty());
        QCOMPARE(h.set()->Value().patterns[4], expected);
        QCOMPARE(h.set()->Mode(), FontMode::Font5x7);
        QCOMPARE(h.disagreementWith(expected), QString());
        // Each way of filling the slot is one named step, and the name tells Undo's user which of
        // them would be taken back.
        QCOMPARE(h.find<QAction>("mnuEditUndo")->text(), QStringLiteral("&Undo ") + step);
        QCOMPARE(h.slotPicture(4), SetHarness::expectedSlotPicture(h.set()->Value(), 4));
    }

    // The set tells whoever draws its CGRAM codes (the Character ROM window) of every change;
    // once its window closes, the active document defines none.
    void theSetIsAnnouncedAfterEveryChangeAndAtTheClose() {
        SetHarness h;
        h.open();
        QSignalSpy sets(h.set(), &Document::cgramChanged);
        // Reads the set by way of the active document instead of h.set(), since other windows look
        // there and it has to work after the set is closed as well.
        auto cgram = [&] { return h.w->Documents()->Active()->Cgram(); };
        h.set()->Load(NumberedSet(), QString());
        // The checks ask for at least one signal, not for an exact number, as one change may
        // announce itself more than once. The spy is cleared between changes so that an earlier
        // signal cannot stand in for a later one.
        QVERIFY(sets.size() > 0);
        sets.clear();
        QCOMPARE(cgram(), std::optional<TCharacterSet>(NumberedSet()));
        h.clickCell(4);
        QVERIFY(sets.size() > 0);
        sets.clear();
        QCOMPARE(cgram(), std::optional<TCharacterSet>(h.set()->Value()));
        QVERIFY(h.set()->MoveSlot(0, 2));
        QVERIFY(sets.size() > 0);
        sets.clear();
        QCOMPARE(cgram(), std::optional<TCharacterSet>(h.set()->Value()));
        h.setMode5x10(true);
        QVERIFY(sets.size() > 0);
        QCOMPARE(cgram()->mode, FontMode::Font5x10);
        h.prompts.boxAnswers = {platform::IDNO};
        QVERIFY(h.closeSet());
        // An empty optional, not an empty set: no document defines the CGRAM codes any more.
        QVERIFY(!cgram());
    }

    // With the Character ROM window: codes 0 to 15 drawn as the set's slots, a pick of one
    // loads that slot's character into the selected slot (nothing asked: one undoable step
    // of a slot), and a pick while the display text has the focus types "\xHH" there.
    void theCharacterRomWindowDrawsTheSetAndPicksIntoIt() {
        SetHarness h;
        QVERIFY(h.show());
        TfrmCharacterSet* window = h.openWith(NumberedSet());
        h.trigger("mnuEditCharRom");
        TfrmCharacterRom* chart = h.w->CharacterRomWindow();
        RomChartModel* model = chart->grdRom->ChartModel();
        QCOMPARE(model->Kind(9), RomChartModel::CellKind::Slot);
        auto picture = [&](int code) {
            return Rgb(model->IndexOf(code).data(Qt::DecorationRole).value<QImage>());
        };
        const QImage slot1Before = picture(9);
        h.selectSlot(1);
        h.clickCell(0);
        QVERIFY(picture(9) != slot1Before);  // the chart follows the edit
        // Codes 1 and 9 both stand for slot 1 in 5 x 7 mode, so their pictures have to stay equal
        // after the edit.
        QCOMPARE(picture(9), picture(1));

        h.selectSlot(6);
        h.clickCell(54);  // the set is modified: still nothing is asked
        // The chart is made the active window before the key is sent, so the set window loses the
        // focus. It has to remember whether a slot or the display text was in use, as that decides
        // where the pick goes.
        auto pick = [&](int code) {
            chart->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(chart));
            chart->SelectCode(code);
            chart->grdRom->setFocus();
            QTest::keyClick(chart->grdRom, Qt::Key_Return);
        };
        pick(9);
        QVERIFY(h.prompts.boxes.isEmpty());
        // Code 9 is slot 1, so slot 6 must now equal slot 1, including the dot added to it a
        // moment ago.
        QCOMPARE(h.set()->Value().patterns[6], h.set()->Value().patterns[1]);
        QCOMPARE(h.find<QAction>("mnuEditUndo")->text(), QStringLiteral("&Undo Load Character"));

        h.setDisplayText(QStringLiteral("ab"));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
        window->edtDisplayText->setFocus(Qt::MouseFocusReason);
        // The cursor is moved to the end because the code is typed where the cursor stands: "ab"
        // becomes "ab\xE4".
        window->edtDisplayText->moveCursor(QTextCursor::End);
        const TCharacterSet before = h.set()->Value();
        pick(0xE4);
        QCOMPARE(window->edtDisplayText->toPlainText(), QStringLiteral("ab\\xE4"));
        // The pick went into the text, so the slots must be exactly as before it.
        QCOMPARE(h.set()->Value(), before);
        QCOMPARE(Rgb(window->imgDisplay->Picture()), Rgb(h.expectedDisplay("ab\\xE4")));

        h.prompts.boxAnswers = {platform::IDNO};
        QVERIFY(h.closeSet());
        // With the set closed, code 9 goes back to the chart's plain marking for user-defined
        // codes.
        QCOMPARE(model->Kind(9), RomChartModel::CellKind::UserDefined);
    }

    void screenReadersReadTheSlotsAndTheText() {
        SetHarness h;
        TfrmCharacterSet* window = h.open();
        for (int slot = 0; slot < kSetSlots; ++slot)
            QCOMPARE(h.slotButton(slot)->accessibleName(), QStringLiteral("Slot %1").arg(slot));
        // A button, checked while selected, pressed to select it.
        QAccessibleInterface* slot5 = QAccessible::queryAccessibleInterface(h.slotButton(5));
        QCOMPARE(slot5->role(), QAccessible::Button);
        QCOMPARE(slot5->text(QAccessible::Name), QStringLiteral("Slot 5"));
        QVERIFY(slot5->state().checkable);
        QVERIFY(!slot5->state().checked);
        // The press goes through the accessibility interface, as a screen reader would send it,
        // and must select the slot just as a mouse click does.
        slot5->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(h.set()->SelectedSlot(), 5);
        QVERIFY(slot5->state().checked);
        QCOMPARE(slot5->text(QAccessible::Description), QStringLiteral("Codes 5 and 13; empty"));
        QCOMPARE(window->edtDisplayText->accessibleName(), QStringLiteral("Display text"));
        QCOMPARE(window->imgDisplay->accessibleName(), QStringLiteral("Display"));
        // One code is written in each form: \1 is code 1 and \x09 is code 9, and in 5 x 7 mode
        // both are slot 1.
        h.setDisplayText(QStringLiteral("Hi \\1\n\\x09"));
        QCOMPARE(
            window->imgDisplay->accessibleDescription(),
            QStringLiteral("Display, line 1: 72 H, 105 i, 32 space, 1 slot 1; line 2: 9 slot 1"));
        // The text stays the same, but its meaning changes with the mode: slot 0 now covers codes
        // 0, 1, 8 and 9, so the description has to be worked out anew.
        h.setMode5x10(true);
        QCOMPARE(
            window->imgDisplay->accessibleDescription(),
            QStringLiteral("Display, line 1: 72 H, 105 i, 32 space, 1 slot 0; line 2: 9 slot 0"));
    }

    // The focused slot is the button as the style draws it without the focus, with a
    // frame of plain lines: the pixels differ on that rectangle's outline only.
    void aFocusedSlotDiffersOnlyByItsFrame() {
        SetHarness h;
        h.openWith(NumberedSet());
        SlotButton* button = h.slotButton(2);
        QWidget* window = button->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The focus is parked on another slot of the same active window. The two pictures of slot
        // 2 then differ by its focus alone and not by the window being active or inactive.
        h.slotButton(5)->setFocus(Qt::TabFocusReason);
        const QImage unfocused = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        QCOMPARE(focused.size(), unfocused.size());
        // The frame lies two pixels inside the button's edge. QRect's right() and bottom() are the
        // last pixels within it, so the four comparisons below cover its one-pixel outline.
        const QRect frame = button->rect().adjusted(2, 2, -2, -2);
        int differing = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) == unfocused.pixel(x, y)) continue;
                ++differing;
                const bool onOutline =
                    frame.contains(x, y) && (x == frame.left() || x == frame.right() ||
                                             y == frame.top() || y == frame.bottom());
                QVERIFY2(onOutline, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        // Without this check the test would pass for a button that draws no focus at all, since
        // the loop complains only about differing pixels in the wrong place.
        QVERIFY(differing > 0);
    }
};

CELVORA_PROGRAM_TEST_MAIN(SetWindowTest)
#include "test_set_window.moc"
