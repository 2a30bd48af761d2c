// The document and its history: each edit one step with its name, undo and redo giving
// back the patterns, the modified mark following the clean state (steps that change no
// dot included), strokes merged into one step, and what is announced when.
#include <QSignalSpy>
#include <QtTest>

#include "CharDocument.h"
#include "PatternArt.h"

Q_DECLARE_METATYPE(TCharPattern)

namespace {

// No two rows alike, dots in the rows 5 x 7 mode hides, and bits 5 to 7 in row 3.
const TCharPattern kStart = Art({"#....", "##...", "..#..", "...##", ".....", "#.#.#", ".....",
                                 "....#", ".#...", "..#..", "...#."});

TCharPattern WithHighBits(TCharPattern p) {
    p[3] |= 0xA0;
    return p;
}

// A document holding p as a file would leave it: unmodified, nothing to undo.
void Fresh(CharDocument& doc, const TCharPattern& p, FontMode mode = FontMode::Font5x7) {
    doc.Load(p, mode, QStringLiteral("/chars/start.LCD"));
}

}  // namespace

class CharDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void anEditIsOneNamedStepThatUndoesAndRedoes_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("tall");
        QTest::addColumn<QString>("name");
        QTest::addColumn<TCharPattern>("after");
        const TCharPattern empty{};
        QTest::newRow("Clear") << "clear" << false << "Clear" << empty;
        QTest::newRow("Fill") << "fill" << false << "Fill"
                              << Art({"#####", "#####", "#####", "#####", "#####", "#####", "#####",
                                      "#####", "#####", "#####", "#####"});
        QTest::newRow("Invert drops bits 5 to 7")
            << "invert" << false << "Invert"
            << Art({".####", "..###", "##.##", "###..", "#####", ".#.#.", "#####", "####.", "#.###",
                    "##.##", "###.#"});
        QTest::newRow("Mirror, 5 x 7")
            << "mirror" << false << "Mirror"
            << TCharPattern{0x01, 0x03, 0x04, 0xB8, 0x00, 0x15, 0x00, 0x10, 0x08, 0x04, 0x02};
        QTest::newRow("Flip, 5 x 10")
            << "flip" << true << "Flip"
            << TCharPattern{0x02, 0x04, 0x08, 0x01, 0x00, 0x15, 0x00, 0xA3, 0x04, 0x18, 0x10};
        QTest::newRow("Scroll Left")
            << "left" << false << "Scroll Left"
            << TCharPattern{0x01, 0x11, 0x08, 0xA6, 0x00, 0x0B, 0x00, 0x02, 0x08, 0x04, 0x02};
        QTest::newRow("Scroll Right")
            << "right" << false << "Scroll Right"
            << TCharPattern{0x08, 0x0C, 0x02, 0xB1, 0x00, 0x1A, 0x00, 0x10, 0x08, 0x04, 0x02};
        QTest::newRow("Scroll Up, 5 x 10")
            << "up" << true << "Scroll Up"
            << TCharPattern{0x18, 0x04, 0xA3, 0x00, 0x15, 0x00, 0x01, 0x08, 0x04, 0x02, 0x10};
        QTest::newRow("Scroll Down, 5 x 7")
            << "down" << false << "Scroll Down"
            << TCharPattern{0x01, 0x10, 0x18, 0x04, 0xA3, 0x00, 0x15, 0x00, 0x08, 0x04, 0x02};
        QTest::newRow("Paste merges on all rows")
            << "paste" << false << "Paste"
            << TCharPattern{0x11, 0x19, 0x04, 0xA3, 0x00, 0x15, 0x00, 0x01, 0x08, 0x04, 0x03};
        QTest::newRow("Load Character")
            << "load" << false << "Load Character" << Art({".#.#.", "#####"});
    }
    void anEditIsOneNamedStepThatUndoesAndRedoes() {
        QFETCH(QString, edit);
        QFETCH(bool, tall);
        QFETCH(QString, name);
        QFETCH(TCharPattern, after);
        CharDocument doc;
        const TCharPattern before = WithHighBits(kStart);
        Fresh(doc, before, tall ? FontMode::Font5x10 : FontMode::Font5x7);
        if (edit == "clear") doc.Apply(PatternEdit::Clear);
        if (edit == "fill") doc.Apply(PatternEdit::Fill);
        if (edit == "invert") doc.Apply(PatternEdit::Invert);
        if (edit == "mirror") doc.Apply(PatternEdit::Mirror);
        if (edit == "flip") doc.Apply(PatternEdit::Flip);
        if (edit == "left") doc.Apply(PatternEdit::ScrollLeft);
        if (edit == "right") doc.Apply(PatternEdit::ScrollRight);
        if (edit == "up") doc.Apply(PatternEdit::ScrollUp);
        if (edit == "down") doc.Apply(PatternEdit::ScrollDown);
        if (edit == "paste")
            doc.Paste(Art({"....#", "....#", ".....", ".....", ".....", ".....", ".....", ".....",
                           ".....", ".....", "....#"}));
        if (edit == "load") doc.LoadCharacter(Art({".#.#.", "#####"}));

        QCOMPARE(ArtText(doc.Pattern()), ArtText(after));
        QCOMPARE(doc.Pattern(), after);
        QCOMPARE(doc.History()->count(), 1);
        QCOMPARE(doc.History()->undoText(), name);
        QVERIFY(doc.IsModified());

        doc.History()->undo();
        QCOMPARE(doc.Pattern(), before);
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.History()->redoText(), name);

        doc.History()->redo();
        QCOMPARE(doc.Pattern(), after);
        QVERIFY(doc.IsModified());
    }

    // Such steps still mark the document; undoing them takes the mark away again.
    void aStepThatChangesNoDotStillMarksModified_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<TCharPattern>("pattern");
        const TCharPattern full = Art({"#####", "#####", "#####", "#####", "#####", "#####",
                                       "#####", "#####", "#####", "#####", "#####"});
        QTest::newRow("Clear on an empty character") << "clear" << TCharPattern{};
        QTest::newRow("Fill on a full one") << "fill" << full;
        QTest::newRow("Paste of nothing") << "paste" << kStart;
        QTest::newRow("Scroll of an empty character") << "left" << TCharPattern{};
        QTest::newRow("Scroll Up of a full one") << "up" << full;
        QTest::newRow("right press on an unlit dot") << "erase" << kStart;
        QTest::newRow("Load Character of the same glyph") << "load" << kStart;
    }
    void aStepThatChangesNoDotStillMarksModified() {
        QFETCH(QString, edit);
        QFETCH(TCharPattern, pattern);
        CharDocument doc;
        Fresh(doc, pattern);
        QSignalSpy marks(&doc, &CharDocument::modifiedChanged);
        if (edit == "clear") doc.Apply(PatternEdit::Clear);
        if (edit == "fill") doc.Apply(PatternEdit::Fill);
        if (edit == "paste") doc.Paste(TCharPattern{});
        if (edit == "left") doc.Apply(PatternEdit::ScrollLeft);
        if (edit == "up") doc.Apply(PatternEdit::ScrollUp);
        if (edit == "erase") doc.PressDot(0, 0, true);
        if (edit == "load") doc.LoadCharacter(pattern);
        doc.EndStroke();
        QCOMPARE(doc.Pattern(), pattern);
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.History()->count(), 1);
        doc.History()->undo();
        QVERIFY(!doc.IsModified());
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks[0][0].toBool(), true);
        QCOMPARE(marks[1][0].toBool(), false);
    }

    // The dots dragged over take the value of the pressed one: lit when the press lit it,
    // unlit when it cleared it (a left press on a lit dot, any right press).
    void aStrokeIsOneStep_data() {
        QTest::addColumn<bool>("clear");  // the right button
        QTest::addColumn<TCharPattern>("before");
        QTest::addColumn<TCharPattern>("after");
        QTest::newRow("left on an unlit dot lights")
            << false << Art({".....", "#.#.."}) << Art({"###..", "###.."});
        QTest::newRow("left on a lit dot clears")
            << false << Art({"#....", "#.#.#"}) << Art({".....", "....#"});
        QTest::newRow("right clears") << true << Art({".#...", "#####"}) << Art({".....", "...##"});
    }
    void aStrokeIsOneStep() {
        QFETCH(bool, clear);
        QFETCH(TCharPattern, before);
        QFETCH(TCharPattern, after);
        CharDocument doc;
        Fresh(doc, before);
        // Row 0 column 1, across to column 3, down to row 1 and back to column 1.
        doc.PressDot(0, 4, clear);
        for (auto [row, bit] : {std::pair{0, 3}, {0, 2}, {1, 2}, {1, 3}, {1, 4}, {0, 4}})
            doc.DragDot(row, bit);
        doc.EndStroke();
        QCOMPARE(ArtText(doc.Pattern()), ArtText(after));
        QCOMPARE(doc.History()->count(), 1);
        QCOMPARE(doc.History()->undoText(),
                 doc.IsLit(0, 4) ? QStringLiteral("Draw") : QStringLiteral("Erase"));
        doc.History()->undo();
        QCOMPARE(ArtText(doc.Pattern()), ArtText(before));
        QVERIFY(!doc.IsModified());
        doc.History()->redo();
        QCOMPARE(ArtText(doc.Pattern()), ArtText(after));
    }

    void separateStrokesAreSeparateStepsAndDragsWithoutAPressDoNothing() {
        CharDocument doc;
        doc.DragDot(0, 0);
        QCOMPARE(doc.History()->count(), 0);
        doc.ToggleDot(2, 2);
        doc.DragDot(2, 3);  // after the stroke ended: no part of it
        doc.PressDot(2, 2, false);
        doc.EndStroke();  // a double click: two toggles, two steps
        QCOMPARE(doc.History()->count(), 2);
        QCOMPARE(doc.Pattern(), TCharPattern{});
        doc.History()->undo();
        QCOMPARE(doc.Pattern(), Art({".....", ".....", "..#.."}));
    }

    void theMarkFollowsTheSavedState() {
        CharDocument doc;
        doc.Apply(PatternEdit::Fill);
        doc.MarkSaved(QStringLiteral("/chars/full.LCD"));
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.Name(), QStringLiteral("full.LCD"));
        doc.Apply(PatternEdit::Invert);
        doc.Apply(PatternEdit::Mirror);
        doc.History()->undo();
        QVERIFY(doc.IsModified());
        doc.History()->undo();  // back at what the file holds
        QVERIFY(!doc.IsModified());
        doc.History()->undo();  // before the save: the file holds something else
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.Pattern(), TCharPattern{});
        doc.History()->redo();
        QVERIFY(!doc.IsModified());
        // A new step from below the saved state leaves no way back to it.
        doc.History()->undo();
        doc.Apply(PatternEdit::Clear);
        doc.History()->undo();
        QVERIFY(doc.IsModified());
    }

    void loadingAndNewStartAFreshHistory() {
        CharDocument doc;
        doc.Apply(PatternEdit::Fill);
        doc.Apply(PatternEdit::Invert);
        QSignalSpy loaded(&doc, &CharDocument::loaded);
        doc.Load(kStart, FontMode::Font5x10, QStringLiteral("/chars/a.LCD"));
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(doc.History()->count(), 0);
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.Mode(), FontMode::Font5x10);
        QCOMPARE(doc.FilePath(), QStringLiteral("/chars/a.LCD"));

        doc.Apply(PatternEdit::Fill);
        doc.MakeUntitled();
        QCOMPARE(doc.History()->count(), 0);
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.Name(), QStringLiteral("Untitled.LCD"));
        QCOMPARE(doc.FilePath(), QString());
        QCOMPARE(doc.Mode(), FontMode::Font5x10);  // New keeps the mode and the pattern
        QCOMPARE(doc.Pattern()[0], std::uint8_t{0x1F});
    }

    // A restored crash copy: unsaved work with no state to undo to, until it is saved.
    void aModifiedLoadHasNothingToUndoAndStaysModified() {
        CharDocument doc;
        doc.Load(kStart, FontMode::Font5x7, QString(), true);
        QVERIFY(doc.IsModified());
        QVERIFY(!doc.History()->canUndo());
        doc.Apply(PatternEdit::Clear);
        doc.History()->undo();
        QVERIFY(doc.IsModified());
        doc.Load(kStart, FontMode::Font5x7, QString(), true);
        doc.MakeUntitled();  // the history has no command then: the clean state still comes back
        QVERIFY(!doc.IsModified());
        doc.Load(kStart, FontMode::Font5x7, QString(), true);
        doc.MarkSaved(QStringLiteral("/chars/b.LCD"));
        QVERIFY(!doc.IsModified());
    }

    void theFontModeIsNoStep() {
        CharDocument doc;
        QSignalSpy modes(&doc, &CharDocument::modeChanged);
        QVERIFY(!doc.SetMode(FontMode::Font5x7));
        QVERIFY(doc.SetMode(FontMode::Font5x10));
        QCOMPARE(modes.size(), 1);
        QCOMPARE(doc.History()->count(), 0);
        QVERIFY(!doc.IsModified());
        QCOMPARE(int(doc.Last()), 10);
    }

    // Listeners read the finished state: the mark and the undo text are already those of
    // the new step when its change is announced, for edits and for undo alike.
    void changesAreAnnouncedOnceTheHistoryHasSettled() {
        CharDocument doc;
        QStringList seen;
        auto record = [&](const QString& what) {
            seen << QStringLiteral("%1 %2 %3")
                        .arg(what, doc.IsModified() ? "modified" : "clean",
                             doc.History()->undoText());
        };
        connect(&doc, &CharDocument::patternChanged, this, [&] { record("pattern"); });
        connect(&doc, &CharDocument::dotChanged, this,
                [&](int row, int bit) { record(QStringLiteral("dot %1,%2").arg(row).arg(bit)); });
        doc.Apply(PatternEdit::Invert);
        doc.PressDot(1, 2, false);
        doc.DragDot(1, 1);
        doc.EndStroke();
        doc.History()->undo();
        doc.History()->undo();
        QCOMPARE(seen, (QStringList{"pattern modified Invert", "dot 1,2 modified Erase",
                                    "dot 1,1 modified Erase", "pattern modified Invert",
                                    "pattern clean "}));
    }

    void theNameIsTheFilesWithoutItsFolder() {
        CharDocument doc;
        QCOMPARE(doc.Name(), QStringLiteral("Untitled.LCD"));
        QSignalSpy names(&doc, &CharDocument::nameChanged);
        doc.MarkSaved(QStringLiteral("/home/me/arrow.LCD"));
        doc.MarkSaved(QStringLiteral("/home/me/arrow.LCD"));
        doc.MarkSaved(QStringLiteral("/elsewhere/arrow.LCD"));
        QCOMPARE(names.size(), 2);  // the folder counts too: saving goes there
        QCOMPARE(names[1][0].toString(), QStringLiteral("arrow.LCD"));
        QCOMPARE(doc.FilePath(), QStringLiteral("/elsewhere/arrow.LCD"));
    }
};

QTEST_GUILESS_MAIN(CharDocumentTest)

#include "test_char_document.moc"
