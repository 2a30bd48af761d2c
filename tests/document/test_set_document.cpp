// The character set as a document: each slot a character with a history of its own, one
// font mode for all, the selection, moving slots (their histories going with them), the
// modified mark over all of it, and what hides in 5 x 10 mode.
#include <QSignalSpy>
#include <QtTest>

#include "PatternArt.h"
#include "SetDocument.h"
#include "SetFixtures.h"

Q_DECLARE_METATYPE(TCharPattern)

class SetDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void anEditOfASlotChangesThatSlotAloneAndSaysWhich() {
        SetDocument doc;
        doc.Load(NumberedSet(), QStringLiteral("/sets/icons.lcdset"));
        QSignalSpy changed(&doc, &SetDocument::slotChanged);
        doc.Slot(5)->ToggleDot(7, 0);
        doc.Slot(2)->Apply(PatternEdit::Invert);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[0][0].toInt(), 5);
        QCOMPARE(changed[1][0].toInt(), 2);
        TCharacterSet expected = NumberedSet();
        expected.patterns[5][7] |= 0x01;
        expected.patterns[2] = doc.Slot(2)->Pattern();
        QCOMPARE(doc.Value(), expected);
        QCOMPARE(doc.Slot(2)->Pattern()[0], std::uint8_t(0x0F));
    }

    void eachSlotUndoesOnlyItsOwnSteps() {
        SetDocument doc;
        doc.Load(NumberedSet(), QString());
        doc.Slot(1)->Apply(PatternEdit::Fill);
        doc.Slot(3)->Apply(PatternEdit::Clear);
        doc.Slot(1)->History()->undo();
        QCOMPARE(doc.Value().patterns[1], NumberedSet().patterns[1]);
        QCOMPARE(doc.Value().patterns[3], TCharPattern{});
        QCOMPARE(doc.Slot(3)->History()->undoText(), QStringLiteral("Clear"));
        QVERIFY(!doc.Slot(1)->History()->canUndo());
        QCOMPARE(doc.Slot(1)->History()->redoText(), QStringLiteral("Fill"));
    }

    // The mark covers every slot and the order; it follows each history's clean state.
    void theMarkFollowsEverySlotAndTheOrder_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("modified");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("a dot in the selected slot") << "dot0" << true;
        QTest::newRow("a dot in another slot") << "dot6" << true;
        QTest::newRow("a dot, undone") << "dot6 undo6" << false;
        QTest::newRow("a move") << "move25" << true;
        QTest::newRow("a move and its way back by hand: two steps") << "move25 move52" << true;
        QTest::newRow("a move undone") << "move25 undoset" << false;
        QTest::newRow("a dot, then saved") << "dot6 save" << false;
        QTest::newRow("saved, then the dot undone") << "dot6 save undo6" << true;
        QTest::newRow("a move, then saved") << "move25 save" << false;
        QTest::newRow("a mode switch") << "5x10" << true;
        QTest::newRow("a mode switch, undone") << "5x10 undoset" << false;
        QTest::newRow("a mode switch, then saved") << "5x10 save" << false;
        QTest::newRow("saved, then the mode switch undone") << "5x10 save undoset" << true;
        QTest::newRow("a selection is no edit") << "select4" << false;
    }
    void theMarkFollowsEverySlotAndTheOrder() {
        QFETCH(QString, steps);
        QFETCH(bool, modified);
        SetDocument doc;
        doc.Load(NumberedSet(), QStringLiteral("/sets/icons.lcdset"));
        QSignalSpy marks(&doc, &SetDocument::modifiedChanged);
        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int n = step.back().digitValue();
            if (step.startsWith(QLatin1String("dot")))
                doc.Slot(n)->ToggleDot(0, 0);
            else if (step == QLatin1String("undoset"))
                doc.History()->undo();
            else if (step.startsWith(QLatin1String("undo")))
                doc.Slot(n)->History()->undo();
            else if (step.startsWith(QLatin1String("move")))
                QVERIFY(doc.MoveSlot(step[4].digitValue(), n));
            else if (step == QLatin1String("save"))
                doc.MarkSaved(QStringLiteral("/sets/icons.lcdset"));
            else if (step == QLatin1String("5x10"))
                QVERIFY(doc.SetMode(FontMode::Font5x10));
            else if (step.startsWith(QLatin1String("select")))
                doc.Select(n);
        }
        QCOMPARE(doc.IsModified(), modified);
        // Announced once for each real change, the last one giving the mark.
        if (!marks.isEmpty()) QCOMPARE(marks.last()[0].toBool(), modified);
        for (int i = 1; i < marks.size(); ++i) QVERIFY(marks[i][0] != marks[i - 1][0]);
    }

    void aRestoredSetStaysModifiedUntilSaved() {
        SetDocument doc;
        doc.Load(NumberedSet(), QStringLiteral("/sets/icons.lcdset"), true);
        QVERIFY(doc.IsModified());
        doc.Slot(0)->ToggleDot(0, 0);
        doc.Slot(0)->History()->undo();
        QVERIFY(doc.IsModified());
        doc.MarkSaved(QStringLiteral("/sets/icons.lcdset"));
        QVERIFY(!doc.IsModified());
    }

    void aMovedSlotTakesItsHistoryAndTheSelectionFollowsItsCharacter_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("selected");  // before the move
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("right, over others") << 1 << 4 << 1 << "02341567" << 4;
        QTest::newRow("left, over others") << 6 << 2 << 3 << "01623457" << 4;
        QTest::newRow("to the end") << 0 << 7 << 7 << "12345670" << 6;
        QTest::newRow("a neighbour") << 3 << 4 << 0 << "01243567" << 0;
    }
    void aMovedSlotTakesItsHistoryAndTheSelectionFollowsItsCharacter() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, selected);
        QFETCH(QString, order);
        QFETCH(int, selectedAfter);
        SetDocument doc;
        doc.Load(NumberedSet(), QString());
        CharDocument* moved = doc.Slot(from);
        moved->Apply(PatternEdit::Mirror);
        moved->History()->undo();  // its history: one step to redo
        doc.Select(selected);
        CharDocument* selectedDoc = doc.Selected();
        QSignalSpy arranged(&doc, &SetDocument::arrangementChanged);
        QVERIFY(doc.MoveSlot(from, to));
        QCOMPARE(arranged.size(), 1);
        QCOMPARE(SlotOrder(doc), order);
        QCOMPARE(doc.Slot(to), moved);
        QCOMPARE(doc.Slot(to)->History()->redoText(), QStringLiteral("Mirror"));
        QCOMPARE(doc.SelectedSlot(), selectedAfter);
        QCOMPARE(doc.Selected(), selectedDoc);
        QCOMPARE(doc.StatusName(), QStringLiteral("Untitled.lcdset [%1]").arg(selectedAfter));
    }

    void onlySlotsInUseMoveOrAreSelected_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("toInUse");
        QTest::newRow("onto itself") << int(FontMode::Font5x7) << 3 << 3 << true;
        QTest::newRow("past the last slot") << int(FontMode::Font5x7) << 7 << 8 << false;
        QTest::newRow("before the first") << int(FontMode::Font5x7) << 0 << -1 << false;
        QTest::newRow("onto a slot 5 x 10 mode hides")
            << int(FontMode::Font5x10) << 3 << 4 << false;
        QTest::newRow("from a slot 5 x 10 mode hides") << int(FontMode::Font5x10) << 6 << 1 << true;
    }
    void onlySlotsInUseMoveOrAreSelected() {
        QFETCH(int, mode);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, toInUse);
        SetDocument doc;
        doc.Load(NumberedSet(FontMode(mode)), QString());
        QSignalSpy arranged(&doc, &SetDocument::arrangementChanged);
        QVERIFY(!doc.MoveSlot(from, to));
        QCOMPARE(SlotOrder(doc), QStringLiteral("01234567"));
        QVERIFY(arranged.isEmpty());
        QVERIFY(!doc.IsModified());
        doc.Select(to);
        QCOMPARE(doc.SelectedSlot(), toInUse ? to : 0);
    }

    // Slots 4 to 7 and rows 8 to 10 are hidden, never changed, by a mode.
    void theModeIsOneForAllAndHidesWithoutLosing() {
        SetDocument doc;
        doc.Load(NumberedSet(), QStringLiteral("/sets/icons.lcdset"));
        doc.Select(6);
        QSignalSpy selection(&doc, &SetDocument::selectionChanged);
        QSignalSpy modes(&doc, &SetDocument::modeChanged);
        // As the main window's font buttons switch it: through the document.
        QVERIFY(doc.SwitchMode(FontMode::Font5x10));
        QCOMPARE(modes.size(), 1);
        for (int slot = 0; slot < kSetSlots; ++slot)
            QCOMPARE(doc.Slot(slot)->Mode(), FontMode::Font5x10);
        QCOMPARE(doc.SelectedSlot(), 0);
        QCOMPARE(selection.size(), 1);
        TCharacterSet expected = NumberedSet(FontMode::Font5x10);
        QCOMPARE(doc.Value(), expected);
        QVERIFY(doc.SetMode(FontMode::Font5x7));
        QVERIFY(!doc.SetMode(FontMode::Font5x7));
        QCOMPARE(modes.size(), 2);
        QCOMPARE(doc.Value(), NumberedSet());
    }

    // The mode is the set's: a switch is a step of its own history, which no slot's undo
    // reaches; undoing it brings the hidden slots back with the selection kept at 0.
    void aModeSwitchIsAStepOfTheSet() {
        SetDocument doc;
        doc.Load(NumberedSet(), QStringLiteral("/sets/icons.lcdset"));
        doc.Slot(2)->ToggleDot(0, 0);
        QVERIFY(doc.SwitchMode(FontMode::Font5x10));
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.History()->undoText(), QStringLiteral("5 x 10 Font"));
        QVERIFY(!doc.Selected()->History()->canUndo());
        QSignalSpy modes(&doc, &SetDocument::modeChanged);
        QSignalSpy cgram(&doc, &Document::cgramChanged);
        doc.History()->undo();
        QCOMPARE(doc.Mode(), FontMode::Font5x7);
        for (int slot = 0; slot < kSetSlots; ++slot)
            QCOMPARE(doc.Slot(slot)->Mode(), FontMode::Font5x7);
        QCOMPARE(modes.size(), 1);
        QCOMPARE(cgram.size(), 1);
        QVERIFY(doc.IsModified());  // slot 2's dot is still there
        doc.Slot(2)->History()->undo();
        QVERIFY(!doc.IsModified());
        doc.History()->redo();
        QCOMPARE(doc.Mode(), FontMode::Font5x10);
        QCOMPARE(doc.SelectedSlot(), 0);
        // What is saved is the mode on show.
        doc.MarkSaved(QStringLiteral("/sets/icons.lcdset"));
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.Value().mode, FontMode::Font5x10);
    }

    void clearingAndFillingASlotAreStepsOfItsHistory() {
        SetDocument doc;
        doc.Load(NumberedSet(), QString());
        doc.ClearSlot(4);
        const TCharPattern glyph = Art({".###.", "#...#"});
        doc.FillSlot(2, glyph, QStringLiteral("Load File"));
        QCOMPARE(doc.Value().patterns[4], TCharPattern{});
        QCOMPARE(doc.Value().patterns[2], glyph);
        QCOMPARE(doc.Slot(4)->History()->undoText(), QStringLiteral("Clear"));
        QCOMPARE(doc.Slot(2)->History()->undoText(), QStringLiteral("Load File"));
        QVERIFY(doc.IsModified());
        doc.Slot(4)->History()->undo();
        doc.Slot(2)->History()->undo();
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.Value(), NumberedSet());
    }

    void aLoadStartsAfreshAndNamesTheSet() {
        SetDocument doc;
        doc.Load(NumberedSet(), QString());
        doc.Slot(2)->ToggleDot(0, 0);
        doc.Select(2);
        QCOMPARE(doc.Name(), QStringLiteral("Untitled.lcdset"));
        QSignalSpy names(&doc, &SetDocument::nameChanged);
        QSignalSpy loads(&doc, &SetDocument::loaded);
        QSignalSpy slotChanges(&doc, &SetDocument::slotChanged);
        doc.Load(NumberedSet(FontMode::Font5x10), QStringLiteral("/sets/battery.lcdset"));
        QCOMPARE(loads.size(), 1);
        QVERIFY(slotChanges.isEmpty());  // one announcement for all
        QCOMPARE(names.size(), 1);
        QCOMPARE(doc.Name(), QStringLiteral("battery.lcdset"));
        QCOMPARE(doc.StatusName(), QStringLiteral("battery.lcdset [0]"));
        QCOMPARE(doc.FilePath(), QStringLiteral("/sets/battery.lcdset"));
        QCOMPARE(doc.Mode(), FontMode::Font5x10);
        QVERIFY(!doc.IsModified());
        for (int slot = 0; slot < kSetSlots; ++slot) QVERIFY(!doc.Slot(slot)->History()->canUndo());
    }
};

QTEST_GUILESS_MAIN(SetDocumentTest)
#include "test_set_document.moc"
