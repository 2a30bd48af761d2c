// The screens project as a document: project edits as steps of one history, each glyph a
// character with a history of its own, the modified mark over all of them, the file and
// the recovery record.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "FrameEdits.h"
#include "ScreenFile.h"
#include "ScreenFrames.h"
#include "ScreensDocument.h"

namespace {

// Two screens and two glyphs, built afresh on each call, so a test can edit a loaded document and
// still compare it with an untouched copy. The tests use fixed indices: screen 0 is "status" and
// screen 1 "menu", glyph 0 is "battery" and glyph 1 "plug". Reordering them breaks checks
// throughout.
core::ScreenProject TwoScreens() {
    core::ScreenProject p;
    p.display = {{16, 2}, RomCode::A00, FontMode::Font5x7, core::Backlight::Blue};
    TCharPattern battery{};
    // Rows not set here stay 0 because the pattern is value-initialized. Row 3 must stay blank,
    // since a later test tells by it that a fill took effect.
    battery[0] = 0x0E;
    battery[6] = 0x1F;
    TCharPattern plug{};
    plug[2] = 0x11;
    p.glyphs = {{"battery", std::nullopt, battery}, {"plug", U'ą', plug}};
    // After C++ unescaping, the second line holds \{battery\}: braces shown as text, not a use of
    // the glyph. The renaming test needs both forms on one screen.
    p.screens = {{"status", {"Batt:{battery}", "{plug} \\{battery\\}"}, {}},
                 {"menu", {"> Settings"}, {}}};
    return p;
}

// Joins a screen's lines with a bar so that one string comparison checks both the text and where
// the lines break: "AB" and "C" give "AB|C". The index is not checked, so it must name an existing
// screen.
QString Lines(const ScreensDocument& doc, int screen) {
    QStringList lines;
    for (const std::string& line : doc.Project().screens[screen].lines)
        lines << QString::fromStdString(line);
    return lines.join(QLatin1Char('|'));
}

// screen as an animation of the frames given, a frame a line.
core::Screen Animated(core::Screen screen, const std::vector<std::pair<int, std::string>>& frames) {
    // Each pair becomes a frame holding a single line. The screen is taken by value, so the
    // caller's copy keeps its own frames.
    std::vector<core::ScreenFrame> out;
    for (const auto& [duration, line] : frames) out.push_back({duration, {line}});
    return core::WithFrames(screen, out);
}

}  // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the test of the
// same name. Every test builds its own document, so none relies on another having run first.
class ScreensDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void aGlyphsEditsAreItsOwnAndReachTheDisplay() {
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        doc.SelectGlyph(1);
        QCOMPARE(doc.Character(), doc.Glyph(1));
        // The two glyphs are edited in turn so that the undo further down can show that it reaches
        // one of them and leaves the other alone.
        doc.Glyph(0)->Apply(PatternEdit::Fill);
        doc.Glyph(1)->ToggleDot(0, 0);
        QCOMPARE(doc.Project().glyphs[0].rows[3], std::uint8_t(0x1F));
        // The first argument of ToggleDot is the row and the second the column, with column n
        // stored as bit n. Dot (0, 0) therefore gives 0x01, and (2, 2) sets 0x04 in row 2.
        QCOMPARE(doc.Project().glyphs[1].rows[0], std::uint8_t(0x01));
        // The selected screen's CGRAM shows the edited pattern in the slot the plan gave it.
        const int slot = doc.Plan().screens[0].glyphInSlot[0] == 0 ? 0 : 1;
        QCOMPARE(doc.Cgram()->patterns[slot][3], std::uint8_t(0x1F));
        doc.Glyph(0)->History()->undo();
        QCOMPARE(doc.Project().glyphs[0].rows, TwoScreens().glyphs[0].rows);
        QCOMPARE(doc.Project().glyphs[1].rows[0], std::uint8_t(0x01));
        // Pattern edits go to the glyph's own history, so the project's history has nothing to
        // undo even though the project's glyphs have changed.
        QVERIFY(!doc.History()->canUndo());
    }

    // A row's steps are words separated by spaces and run in order on one document. Each word must
    // match a branch of the test below, because an unmatched word is passed over without failing.
    void theMarkFollowsEveryHistory_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("modified");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("typing") << "type" << true;
        QTest::newRow("typing, undone") << "type undo" << false;
        QTest::newRow("a glyph's dot") << "dot" << true;
        QTest::newRow("a glyph's dot, undone") << "dot undoDot" << false;
        QTest::newRow("a dot, then saved") << "dot save" << false;
        // The mark compares with the saved state, not with the loaded one: undoing the dot after a
        // save moves away from what was saved, so the document counts as modified.
        QTest::newRow("saved, then the dot undone") << "dot save undoDot" << true;
        QTest::newRow("a selection is no edit") << "select" << false;
        QTest::newRow("a screen added") << "add" << true;
        QTest::newRow("a mode switch") << "5x10" << true;
    }
    void theMarkFollowsEveryHistory() {
        QFETCH(QString, steps);
        QFETCH(bool, modified);
        ScreensDocument doc;
        doc.Load(TwoScreens(), QStringLiteral("/p/device.lcdscreens"));
        // The "nothing" row splits into no steps, so it checks the mark straight after loading.
        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("type"))
                doc.SetScreenText(QStringLiteral("Hello"));
            else if (step == QLatin1String("undo"))
                doc.History()->undo();
            else if (step == QLatin1String("dot"))
                doc.Glyph(1)->ToggleDot(3, 3);
            else if (step == QLatin1String("undoDot"))
                doc.Glyph(1)->History()->undo();
            else if (step == QLatin1String("save"))
                doc.MarkSaved(QStringLiteral("/p/device.lcdscreens"));
            else if (step == QLatin1String("select"))
                doc.SelectScreen(1), doc.SelectGlyph(1);
            else if (step == QLatin1String("add"))
                doc.AddScreen();
            else if (step == QLatin1String("5x10"))
                QVERIFY(doc.SwitchMode(FontMode::Font5x10));
        }
        // Checked once, after the last step, so a row says nothing about the mark between its
        // steps.
        QCOMPARE(doc.IsModified(), modified);
    }

    // A run of typing is one step; undoing it takes the screen back to its text before.
    void typingIsOneStep() {
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        doc.SelectScreen(1);
        // Each call passes the whole text of the screen, as an editor would after each change,
        // rather than only the characters added. The newline in the last one starts the second
        // line.
        for (const QString& text :
             {QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("AB\nC")})
            doc.SetScreenText(text);
        QCOMPARE(Lines(doc, 1), QStringLiteral("AB|C"));
        QCOMPARE(doc.History()->count(), 1);
        doc.History()->undo();
        QCOMPARE(Lines(doc, 1), QStringLiteral("> Settings"));
        // The text offered for editing has to follow the undo as well, not just the stored lines.
        QCOMPARE(doc.ScreenText(), QStringLiteral("> Settings"));
    }

    // A screen's frames replaced are one step that selects the frame given; undo brings back
    // the screen and the frame that was selected. The screen keeps its name.
    void aScreenReplacedIsOneStep() {
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        doc.SelectScreen(1);
        core::Screen after = Animated(doc.Project().screens[1], {{100, "a"}, {40, "b"}, {60, "c"}});
        after.name = "status";  // taken: the name is not the step's to change
        QVERIFY(doc.ReplaceScreen(1, after, QStringLiteral("Add Frame"), 2));
        // Bound after the replacement and not used past the undo below, so the test does not
        // depend on a reference surviving a change to the project.
        const core::Screen& menu = doc.Project().screens[1];
        QCOMPARE(menu.name, std::string("menu"));
        QCOMPARE(core::FrameCount(menu), 3);
        QCOMPARE(core::FrameDuration(menu, 1), 40);
        QCOMPARE(doc.SelectedFrame(), 2);
        QCOMPARE(doc.ScreenText(), QStringLiteral("c"));
        QCOMPARE(doc.History()->count(), 1);
        QCOMPARE(doc.History()->undoText(), QStringLiteral("Add Frame"));
        QVERIFY(doc.IsModified());
        // Frame 1 is planned although frame 2 is the one selected: the indices are screen 1, frame
        // 1, then the first row and its first cell.
        QCOMPARE(core::FrameCodes(doc.Plan(), 1, 1)[0][0], 'b');
        doc.History()->undo();
        QCOMPARE(doc.Project(), TwoScreens());
        QCOMPARE(doc.SelectedFrame(), 0);
        QCOMPARE(doc.ScreenText(), QStringLiteral("> Settings"));
        QVERIFY(!doc.IsModified());
        // Redo brings back the selection made by the step, frame 2, and not just the frames.
        doc.History()->redo();
        QCOMPARE(doc.SelectedFrame(), 2);
        // Another screen selected shows its frame 0; a frame it lacks is not selected.
        doc.SelectScreen(0);
        QCOMPARE(doc.SelectedFrame(), 0);
        // "status" has a single frame, so index 1 is out of range and the selection stays at 0.
        doc.SelectFrame(1);
        QCOMPARE(doc.SelectedFrame(), 0);
    }

    // Each row breaks one rule only. The bad indices, -1 and 2, lie just outside the valid 0 and 1
    // and come with a valid duration; the bad durations lie just outside the limits and come with
    // a valid screen.
    void aScreenThatCannotBeReplacedChangesNothing_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("duration");
        QTest::newRow("no such screen") << 2 << 100;
        QTest::newRow("a screen before the first") << -1 << 100;
        QTest::newRow("a duration of 0 ms") << 0 << 0;
        QTest::newRow("a duration over a minute") << 0 << core::kMaxFrameDuration + 1;
    }
    void aScreenThatCannotBeReplacedChangesNothing() {
        QFETCH(int, screen);
        QFETCH(int, duration);
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        // Built from the fixture's first screen, because the index under test may name no screen.
        // The first frame is valid, so a refusal over duration must come from checking the later
        // frame too.
        const core::Screen after = Animated(TwoScreens().screens[0], {{100, "a"}, {duration, "b"}});
        QVERIFY(!doc.ReplaceScreen(screen, after, QStringLiteral("Frame Duration"), 0));
        QCOMPARE(doc.Project(), TwoScreens());
        QVERIFY(!doc.History()->canUndo());
    }

    // Typing edits the frame on show and no other; a glyph renamed follows its uses in
    // every frame.
    void typingAndRenamingReachEveryFrame() {
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        // The last argument selects frame 1, which is why the typing that follows lands there and
        // leaves frame 0 as it was.
        QVERIFY(doc.ReplaceScreen(
            0, Animated(TwoScreens().screens[0], {{100, "{battery}"}, {100, "{plug}{battery}"}}),
            QStringLiteral("Add Frame"), 1));
        doc.SetScreenText(QStringLiteral("{plug}{battery}!"));
        QCOMPARE(core::FrameLines(doc.Project().screens[0], 1),
                 std::vector<std::string>{"{plug}{battery}!"});
        QCOMPARE(core::FrameLines(doc.Project().screens[0], 0),
                 std::vector<std::string>{"{battery}"});
        // An empty string means the rename was made; otherwise the result is the reason for
        // refusing it.
        QCOMPARE(doc.RenameGlyph(0, "cell"), std::string());
        QCOMPARE(core::FrameLines(doc.Project().screens[0], 1),
                 std::vector<std::string>{"{plug}{cell}!"});
        QCOMPARE(core::FrameLines(doc.Project().screens[0], 0), std::vector<std::string>{"{cell}"});
        QVERIFY(doc.Plan().problems.empty());
        // The first undo takes back the rename and the second the typing. The step that added the
        // frames stays, so frame 1 returns to the text it was given there.
        doc.History()->undo();
        doc.History()->undo();
        QCOMPARE(core::FrameLines(doc.Project().screens[0], 1),
                 std::vector<std::string>{"{plug}{battery}"});
    }

    // A run of typing in one frame, then in another, then in the first again: three steps,
    // so Undo takes back only the last run.
    void typingInAnotherFrameIsAStepOfItsOwn() {
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        QVERIFY(doc.ReplaceScreen(0, Animated(TwoScreens().screens[0], {{100, ""}, {100, ""}}),
                                  QStringLiteral("Add Frame"), 0));
        // Imitates typing by sending ever longer prefixes: "abe" is sent as "a", "ab", "abe". The
        // third run thus starts by shortening the frame's "ab", and still has to count as one
        // step.
        const auto type = [&doc](int frame, const QString& text) {
            doc.SelectFrame(frame);
            for (int n = 1; n <= text.size(); ++n) doc.SetScreenText(text.left(n));
        };
        type(0, QStringLiteral("ab"));
        type(1, QStringLiteral("cd"));
        type(0, QStringLiteral("abe"));
        // One step for adding the frames and one for each of the three runs.
        QCOMPARE(doc.History()->count(), 4);
        doc.History()->undo();
        // If the third run had merged with the first one in the same frame, this undo would have
        // emptied frame 0 instead of going back to "ab".
        QCOMPARE(core::FrameLines(doc.Project().screens[0], 0), std::vector<std::string>{"ab"});
        QCOMPARE(core::FrameLines(doc.Project().screens[0], 1), std::vector<std::string>{"cd"});
        doc.History()->undo();
        QCOMPARE(core::FrameLines(doc.Project().screens[0], 1), std::vector<std::string>{""});
        QCOMPARE(core::FrameLines(doc.Project().screens[0], 0), std::vector<std::string>{"ab"});
    }

    // A removed glyph comes back with its pattern and its own history.
    void undoingARemovalBringsTheGlyphBackWhole() {
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        // The pointer is kept to check that undo returns this very object, not a new one with the
        // same pattern. The document must therefore keep a removed glyph's object alive while the
        // removal can be undone.
        CharDocument* plug = doc.Glyph(1);
        plug->Apply(PatternEdit::Invert);
        const TCharPattern inverted = plug->Pattern();
        doc.SelectGlyph(1);
        doc.RemoveGlyph(1);
        QCOMPARE(doc.Project().glyphs.size(), std::size_t(1));
        // The selected glyph was the last in the list, so the selection falls back to the one
        // before it.
        QCOMPARE(doc.SelectedGlyph(), 0);
        QVERIFY(!doc.Plan().problems.empty());  // {plug} names no glyph now
        doc.History()->undo();
        QCOMPARE(doc.Glyph(1), plug);
        QCOMPARE(doc.Project().glyphs[1].rows, inverted);
        // The glyph's own undo step outlives the removal, so the inversion can still be taken back
        // after the glyph returns.
        QCOMPARE(plug->History()->undoText(), QStringLiteral("Invert"));
        QVERIFY(doc.Plan().problems.empty());
    }

    void renamingAGlyphFollowsItsUsesOnly() {
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        QCOMPARE(doc.RenameGlyph(0, "cell"), std::string());
        // Only the unescaped use changes. The escaped \{battery\} is plain text and must keep its
        // wording.
        QCOMPARE(Lines(doc, 0), QStringLiteral("Batt:{cell}|{plug} \\{battery\\}"));
        QVERIFY(doc.Plan().problems.empty());
        doc.History()->undo();
        QCOMPARE(Lines(doc, 0), QStringLiteral("Batt:{battery}|{plug} \\{battery\\}"));
    }

    // The last column is a fragment expected in the refusal, so the messages can be reworded
    // around it while still naming the right cause.
    void namesThatCannotBeUsedChangeNothing_data() {
        QTest::addColumn<bool>("glyph");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("says");
        QTest::newRow("glyph, empty") << true << ""
                                      << "empty";
        QTest::newRow("glyph, a digit first") << true << "3d"
                                              << "digit";
        QTest::newRow("glyph, another's") << true << "plug"
                                          << "Another glyph";
        QTest::newRow("screen, empty") << false << ""
                                       << "empty";
        QTest::newRow("screen, another's") << false << "menu"
                                           << "Another screen";
    }
    void namesThatCannotBeUsedChangeNothing() {
        QFETCH(bool, glyph);
        QFETCH(QString, name);
        QFETCH(QString, says);
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        // Both calls rename item 0, so "plug" and "menu" clash with item 1 of their own list.
        const std::string why = glyph ? doc.RenameGlyph(0, name.toStdString())
                                      : doc.RenameScreen(0, name.toStdString());
        QVERIFY2(QString::fromStdString(why).contains(says), why.c_str());
        QCOMPARE(doc.Project(), TwoScreens());
        QVERIFY(!doc.IsModified());
    }

    void theListsTakeNewAndDuplicatedItemsUnderFreeNames() {
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        // A duplicate goes right after its source. The second one is therefore placed before the
        // first, giving "status status_copy_2 status_copy menu".
        doc.DuplicateScreen(0);
        doc.DuplicateScreen(0);
        // New glyphs go to the end of the list, while the duplicate made next lands beside
        // "battery".
        doc.AddGlyph();
        doc.AddGlyph();
        doc.DuplicateGlyph(0);
        QStringList screens, glyphs;
        for (const core::Screen& s : doc.Project().screens) screens << s.name.c_str();
        for (const core::ScreenGlyph& g : doc.Project().glyphs) glyphs << g.name.c_str();
        QCOMPARE(screens.join(' '), QStringLiteral("status status_copy_2 status_copy menu"));
        QCOMPARE(glyphs.join(' '), QStringLiteral("battery battery_copy plug glyph_1 glyph_2"));
        QCOMPARE(doc.Project().screens[1].lines, TwoScreens().screens[0].lines);
        QCOMPARE(doc.Project().glyphs[1].rows, TwoScreens().glyphs[0].rows);
        QVERIFY(doc.MoveScreen(3, 0));
        QCOMPARE(doc.Project().screens[0].name, std::string("menu"));
        QCOMPARE(doc.SelectedScreen(), 0);
    }

    // With no glyph the main window edits a blank character; its first edit makes a glyph.
    void theFirstEditOfTheBlankCharacterMakesAGlyph() {
        ScreensDocument doc;
        CharDocument* blank = doc.Character();
        QCOMPARE(doc.SelectedGlyph(), -1);
        // The spy is set before the first edit, because it is that edit which must not announce a
        // different character: the blank object itself becomes the glyph, and whoever holds it can
        // keep using it.
        QSignalSpy character(&doc, &Document::characterChanged);
        blank->ToggleDot(1, 1);
        QCOMPARE(doc.Project().glyphs.size(), std::size_t(1));
        QCOMPARE(doc.Project().glyphs[0].name, std::string("glyph_1"));
        QCOMPARE(doc.Project().glyphs[0].rows[1], std::uint8_t(0x02));
        QCOMPARE(doc.Character(), blank);
        QCOMPARE(character.size(), 0);
        // By now the character belongs to a glyph, so a second edit must change that glyph and not
        // add another.
        blank->ToggleDot(2, 2);
        QCOMPARE(doc.Project().glyphs.size(), std::size_t(1));
        QCOMPARE(doc.Project().glyphs[0].rows[2], std::uint8_t(0x04));
    }

    void theModeIsAStepTheGlyphsFollow() {
        ScreensDocument doc;
        core::ScreenProject oneLine = TwoScreens();
        // One line, because 5 x 10 mode on the fixture's two lines is a problem for the plan, and
        // this test is about a mode the display can use.
        oneLine.display.size = {16, 1};
        oneLine.screens = {{"status", {"{battery}{plug}"}, {}}};
        doc.Load(oneLine, QString());
        QVERIFY(doc.SwitchMode(FontMode::Font5x10));
        QCOMPARE(doc.Glyph(0)->Mode(), FontMode::Font5x10);
        QCOMPARE(doc.Plan().bytesPerGlyph, 11);
        // The switch is undone through the project's history, yet the glyphs' own documents must
        // change mode with it. The check uses the other glyph, so together the two checks cover
        // both.
        doc.History()->undo();
        QCOMPARE(doc.Glyph(1)->Mode(), FontMode::Font5x7);
        QCOMPARE(doc.Project().display.mode, FontMode::Font5x7);
    }

    void theFileKeepsTheProject() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("device.lcdscreens"));
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        doc.Glyph(0)->ToggleDot(9, 0);  // a row 5 x 7 mode does not show is kept too
        // Writing also marks the document as saved and takes its name from the path, with no
        // separate call to MarkSaved.
        doc.WriteFile(path);
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.Name(), QStringLiteral("device.lcdscreens"));
        ScreensDocument read;
        read.ReadFile(path);
        QCOMPARE(read.Project(), doc.Project());
        // The comparison above would also hold if both documents had lost the backlight, so the
        // value is checked against the fixture's as well.
        QCOMPARE(read.Project().display.backlight, core::Backlight::Blue);
    }

    void aFileThatIsNoProjectIsRefusedByName() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.lcdscreens"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Well-formed JSON with an incomplete display, so the refusal concerns the content of the
        // project and not the syntax.
        file.write("{\"display\": {\"columns\": 16}}");
        // Closing flushes the buffered text, so that ReadFile finds it on disk.
        file.close();
        ScreensDocument doc;
        doc.Load(TwoScreens(), QStringLiteral("/p/device.lcdscreens"));
        try {
            doc.ReadFile(path);
            // Reached only if ReadFile does not throw, which would otherwise let the test pass
            // without checking the message.
            QFAIL("read");
        } catch (const core::ScreenFileError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).startsWith("broken.lcdscreens: "),
                     error.what());
        }
        // A failed read leaves the open project and its name alone, so the file has to be accepted
        // in full before anything in the document is replaced.
        QCOMPARE(doc.Project(), TwoScreens());
        QCOMPARE(doc.Name(), QStringLiteral("device.lcdscreens"));
    }

    // A two-line display in 5 x 10 mode would be a file no one can open: nothing is written.
    void aDisplayTheControllerCannotDriveIsNotWritten() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("device.lcdscreens"));
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        // The switch itself is accepted. The clash with two lines shows up as a problem in the
        // plan, and only writing the file refuses it.
        QVERIFY(doc.SwitchMode(FontMode::Font5x10));
        QVERIFY(!doc.Plan().problems.empty());
        QVERIFY_THROWS_EXCEPTION(core::ScreenFileError, doc.WriteFile(path));
        QVERIFY(!QFile::exists(path));
        // A refused write must not count as a save: the document stays modified and does not take
        // on the path it was given.
        QVERIFY(doc.IsModified());
        QVERIFY(doc.IsUntitled());
    }

    void theRecoveryRecordRestoresTheProjectAndSelection() {
        ScreensDocument doc;
        doc.Load(TwoScreens(), QStringLiteral("/p/device.lcdscreens"));
        doc.SelectScreen(1);
        // Letters outside ASCII check that the record carries the text through unchanged.
        doc.SetScreenText(QStringLiteral("Zażółć"));
        doc.SelectGlyph(1);
        doc.Glyph(1)->ToggleDot(5, 4);
        ScreensDocument restored;
        // The path is passed beside the content, and the restored document takes its name from it.
        QVERIFY(restored.Restore(doc.RecoveryContent(), doc.FilePath()));
        QCOMPARE(restored.Project(), doc.Project());
        QCOMPARE(restored.SelectedScreen(), 1);
        QCOMPARE(restored.SelectedGlyph(), 1);
        // Restored work is unsaved although its history is empty, so the mark cannot be worked out
        // from the undo steps alone.
        QVERIFY(restored.IsModified());
        QVERIFY(!restored.History()->canUndo());
        QCOMPARE(restored.Name(), QStringLiteral("device.lcdscreens"));
        // Here "project" is a number where a project is expected. Restore reports this by
        // returning false, and the document keeps what it restored before.
        QVERIFY(!restored.Restore(QJsonObject{{"project", 3}}, QString()));
        QCOMPARE(restored.Project(), doc.Project());
    }

    // A display no file may hold (5 x 10 on two lines) is unsaved work too.
    void theRecoveryRecordKeepsADisplayNoFileHolds() {
        ScreensDocument doc;
        doc.Load(TwoScreens(), QString());
        QVERIFY(doc.SwitchMode(FontMode::Font5x10));
        ScreensDocument restored;
        // Restore has to accept a display that WriteFile refuses, so the two cannot share the same
        // check of the display.
        QVERIFY(restored.Restore(doc.RecoveryContent(), QString()));
        QCOMPARE(restored.Project(), doc.Project());
        QCOMPARE(restored.Glyph(0)->Mode(), FontMode::Font5x10);
    }
};

// Runs the tests with a core application only, so they need no window system. The include after it
// is needed because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(ScreensDocumentTest)
#include "test_screens_document.moc"
