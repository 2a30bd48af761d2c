// The File commands on a character set while the Character Set window is open: New, Open,
// Save and Save As of ".lcdset" files with the prompts and dialogs of .LCD files; the file
// read and written by `celvora` alike; damaged and foreign files refused with the problem
// named, changing nothing.
#include <QComboBox>
#include <QPlainTextEdit>

#include "CliFixture.h"
#include "SetHarness.h"
#include "TestMain.h"

using clitest::Celvora;

namespace {

// The filter string is compared whole with the one the Save As and Open dialogs receive, so both
// have to offer exactly this text.
const QString kFilter = QStringLiteral("LCD Character Set (*.lcdset)|*.lcdset");

// A slot's rows as the tool and the file keep them, bits 5 to 7 included.
TCharacterSet WithHighBits(TCharacterSet set) {
    // Slot 1's row 2 is blank in NumberedSet, so it becomes 0xE0: no dot of the five columns
    // lights, yet the byte is not zero. Code that masks rows to 0x1F on the way to or from a file
    // would lose it and fail the comparison.
    set.patterns[1][2] |= 0xE0;
    return set;
}

}  // namespace

// Drives the set's File commands through the main window's menu and compares the outcome with the
// file on disk, the core reader and writer, and the command-line tool. Each test builds its own
// SetHarness. Answers to prompts are queued in h.prompts before the command that needs them:
// boxAnswers for message boxes, fileAnswers for file dialogs, where std::nullopt stands for a
// cancelled dialog. Dialogs and boxes that came up are recorded there and checked afterwards.
class SetFilesTest : public QObject {
    Q_OBJECT
private slots:
    // The tests open and close whole windows in one process. With Qt's default, the last window
    // closing would make the application quit while further tests still have to run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void saveAsWritesTheSetAndNamesIt() {
        SetHarness h;
        h.openWith(NumberedSet());
        // Slot 2 is selected before the edit so that the name checked below has to follow the
        // selection: the number in brackets is the slot on show, not a constant 0.
        h.selectSlot(2);
        h.clickCell(4);
        h.saveAs(h.path("battery.lcdset"));
        QCOMPARE(h.prompts.saveDialogs.size(), 1);
        const platform::FileDialogOptions& dialog = h.prompts.saveDialogs[0];
        QCOMPARE(dialog.title, QStringLiteral("Save LCD Character Set"));
        QCOMPARE(dialog.fileName, QStringLiteral("Untitled.lcdset"));
        QCOMPARE(dialog.defaultExt, QStringLiteral("lcdset"));
        QCOMPARE(dialog.filter, kFilter);
        QVERIFY(dialog.overwritePrompt);
        // The bytes are compared with the core encoder's output, not just read back, so the window
        // may add nothing of its own here. The encoder is also given the bare file name, without
        // the folder.
        QCOMPARE(readBytes(h.path("battery.lcdset")), QByteArray::fromStdString(core::EncodeSetFile(
                                                          h.set()->Value(), "battery.lcdset")));
        QCOMPARE(h.name(), QStringLiteral("battery.lcdset [2]"));
        QVERIFY(!h.modified());
        QVERIFY(!h.saveEnabled());
        // Save after an edit in another slot: no dialog, the same file.
        h.selectSlot(6);
        h.trigger("mnuEditClear");
        QVERIFY(h.modified());
        h.trigger("mnuFileSave");
        QCOMPARE(h.prompts.saveDialogs.size(), 1);
        // The second save is read back from disk: if Save had only cleared the modified mark, the
        // file would still hold slot 6 as it was before the Clear.
        QCOMPARE(core::ReadSetFile(h.path("battery.lcdset").toStdString()), h.set()->Value());
        QVERIFY(!h.modified());
    }

    // The display's text, size and backlight are the set's: typed, they mark it; saved, they
    // come back with it; the tool's commands read the file as if they were not there.
    void theDisplayIsSavedWithTheSetAndComesBack() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(NumberedSet());
        // The text combines what a text format could spoil: backslashes, which JSON has to escape,
        // a line break and a letter outside ASCII.
        const QString text = QStringLiteral("Batt \\0\\1\n73% \u00e4");
        h.setDisplayText(text);
        QVERIFY(h.modified());
        // findText returns -1 for an entry that is not in the list, and index -1 would leave the
        // box without a choice. The later checks of size and backlight would then fail.
        window->cboDisplaySize->setCurrentIndex(window->cboDisplaySize->findText("20 x 4"));
        window->cboBacklight->setCurrentIndex(window->cboBacklight->findText("Blue"));
        h.saveAs(h.path("battery.lcdset"));
        QVERIFY(!h.modified());
        const QByteArray saved = readBytes(h.path("battery.lcdset"));
        // Only the start of the display object is checked in the raw bytes. The text and the
        // backlight are proved by opening the file again below.
        QVERIFY(saved.contains("\"display\": {\"columns\": 20, \"rows\": 4"));
        // The same set saved without its display, in a folder of its own: the same export.
        const QString plain = h.makeFolder(QStringLiteral("plain"));
        writeBytes(plain + "/battery.lcdset", QByteArray::fromStdString(core::EncodeSetFile(
                                                  h.set()->Value(), "battery.lcdset")));
        const clitest::Run exported =
            Celvora({"export", "battery.lcdset", "--format", "json"}, h.dir.path());
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.outBytes,
                 Celvora({"export", "battery.lcdset", "--format", "json"}, plain).outBytes);

        // New puts the display back to its defaults first. Without that step the fields would
        // still hold the typed values, and the checks after Open would pass even if nothing were
        // read from the file.
        h.trigger("mnuFileNew");
        QCOMPARE(window->edtDisplayText->toPlainText(), QStringLiteral("\\0\\1\\2\\3\\4\\5\\6\\7"));
        QCOMPARE(window->cboDisplaySize->currentText(), QStringLiteral("16 x 2"));
        h.prompts.fileAnswers = {h.path("battery.lcdset")};
        h.trigger("mnuFileOpen");
        QCOMPARE(window->edtDisplayText->toPlainText(), text);
        QCOMPARE(window->cboDisplaySize->currentText(), QStringLiteral("20 x 4"));
        QCOMPARE(window->cboBacklight->currentText(), QStringLiteral("Blue"));
        // The window's own accessors are checked besides the combo box texts, so a box that shows
        // the right entry while the display uses another value is noticed.
        QCOMPARE(window->DisplaySize(), (core::DisplaySize{20, 4}));
        QCOMPARE(window->Backlight(), core::Backlight::Blue);
        // Filling the fields from a file must not count as typing. The same fields do mark the set
        // as modified when the user changes them, as checked at the start of this test.
        QVERIFY(!h.modified());
    }

    // "Untitled.lcdset" stands for no file, as "Untitled.LCD" does: the dialog comes back.
    void theUntitledNameAsksAgain() {
        SetHarness h;
        h.openWith(NumberedSet());
        // The first answer picks the reserved name and the second cancels. Two dialogs therefore
        // mean one refused name and one cancelled prompt, and without the second answer there
        // would be nothing to end the asking.
        h.prompts.fileAnswers = {h.path("Untitled.lcdset"), std::nullopt};
        h.trigger("mnuFileSaveAs");
        QCOMPARE(h.prompts.saveDialogs.size(), 2);
        QVERIFY(!QFile::exists(h.path("Untitled.lcdset")));
    }

    // Each command is paired with the three answers. The goesOn column says whether the command is
    // carried out: Yes and No both let it continue and differ in whether numbers.lcdset is
    // written, while Cancel stops it.
    void newAndOpenAskAboutAModifiedSet_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("New, Yes") << "mnuFileNew" << platform::IDYES << true;
        QTest::newRow("New, No") << "mnuFileNew" << platform::IDNO << true;
        QTest::newRow("New, Cancel") << "mnuFileNew" << platform::IDCANCEL << false;
        QTest::newRow("Open, Yes") << "mnuFileOpen" << platform::IDYES << true;
        QTest::newRow("Open, No") << "mnuFileOpen" << platform::IDNO << true;
        QTest::newRow("Open, Cancel") << "mnuFileOpen" << platform::IDCANCEL << false;
    }
    void newAndOpenAskAboutAModifiedSet() {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        SetHarness h;
        // The other set differs in its mode and in slot 7, which 5 x 10 mode hides. Comparing
        // whole sets after Open thus also proves that a hidden slot is taken from the file and not
        // left over from the old set.
        TCharacterSet other = NumberedSet(FontMode::Font5x10);
        other.patterns[7] = {};
        writeBytes(h.path("other.lcdset"),
                   QByteArray::fromStdString(core::EncodeSetFile(other, "other.lcdset")));
        // The set is given a path, but no file is written there. That is why the existence of
        // numbers.lcdset can later tell whether the command saved, and why Yes needs no Save As
        // dialog: the one queued file answer is left for Open.
        h.openWith(NumberedSet(), h.path("numbers.lcdset"));
        h.selectSlot(5);
        h.clickCell(0);
        // Taken after the click, so the Cancel rows check that the unsaved edit itself is kept.
        const TCharacterSet edited = h.set()->Value();
        h.prompts.boxAnswers = {answer};
        h.prompts.fileAnswers = {h.path("other.lcdset")};
        h.trigger(command.toLatin1().constData());
        QCOMPARE(h.prompts.boxes.size(), 1);
        QCOMPARE(h.prompts.boxes[0].text, QStringLiteral("Save changes to numbers.lcdset?"));
        QCOMPARE(h.prompts.boxes[0].flags, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
        QCOMPARE(QFile::exists(h.path("numbers.lcdset")), answer == platform::IDYES);
        if (!goesOn) {
            QCOMPARE(h.set()->Value(), edited);
            QCOMPARE(h.name(), QStringLiteral("numbers.lcdset [5]"));
            QVERIFY(h.modified());
            return;
        }
        QVERIFY(!h.modified());
        // The steps of the replaced set must not stay undoable: undoing one would apply an old
        // edit to the new set.
        QVERIFY(!h.find<QAction>("mnuEditUndo")->isEnabled());
        if (command == QLatin1String("mnuFileNew")) {
            TCharacterSet empty;
            QCOMPARE(h.set()->Value(), empty);
            QCOMPARE(h.name(), QStringLiteral("Untitled.lcdset [0]"));
            return;
        }
        const platform::FileDialogOptions& dialog = h.prompts.openDialogs[0];
        QCOMPARE(dialog.title, QStringLiteral("Open LCD Character Set"));
        QCOMPARE(dialog.fileName, QStringLiteral("*.lcdset"));
        QCOMPARE(dialog.filter, kFilter);
        QCOMPARE(h.set()->Value(), other);
        QVERIFY(h.is5x10());
        QCOMPARE(h.name(), QStringLiteral("other.lcdset [0]"));
        // disagreementWith returns an empty string when the editor shows the given pattern, so
        // this checks the dots on screen, not just the stored set.
        QCOMPARE(h.disagreementWith(other.patterns[0]), QString());
        for (int slot = 0; slot < kSetSlots; ++slot)
            QCOMPARE(h.slotButton(slot)->isVisible(), slot < 4);
    }

    // Closing the main window has to pass through the set's question. Cancel makes close() return
    // false, and the set is still open afterwards with its edit.
    void exitAsksAboutAModifiedSet() {
        SetHarness h;
        h.openWith(NumberedSet(), h.path("numbers.lcdset"));
        h.clickCell(0);
        h.prompts.boxAnswers = {platform::IDCANCEL};
        QVERIFY(!h.w->close());
        QCOMPARE(h.prompts.boxes.last().text, QStringLiteral("Save changes to numbers.lcdset?"));
        QVERIFY(h.set());
    }

    // What the window saves, the tool reads as its own, and the other way round.
    void theToolAndTheWindowReadEachOthersFiles_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("5 x 7") << int(FontMode::Font5x7);
        QTest::newRow("5 x 10") << int(FontMode::Font5x10);
    }
    void theToolAndTheWindowReadEachOthersFiles() {
        QFETCH(int, mode);
        SetHarness h;
        TCharacterSet set = WithHighBits(NumberedSet(FontMode(mode)));
        // Nothing hidden, so the file is exactly the tool's JSON export.
        for (int slot = 0; slot < kSetSlots; ++slot)
            for (int row = LastRow(set.mode) + 1; row < kPatternRows; ++row)
                set.patterns[slot][row] = 0;
        if (set.mode == FontMode::Font5x10)
            for (int slot = 4; slot < kSetSlots; ++slot) set.patterns[slot] = {};
        h.openWith(set);
        h.saveAs(h.path("icons.lcdset"));
        const clitest::Run exported =
            Celvora({"export", "icons.lcdset", "--format", "json"}, h.dir.path());
        QCOMPARE(exported.exitCode, 0);
        // Byte equality is stricter than equal sets: order, spacing and line ends have to match
        // the tool's writer too. The 0xE0 row from WithHighBits is part of the comparison.
        QCOMPARE(exported.outBytes, readBytes(h.path("icons.lcdset")));

        // A set the tool makes from .LCD files opens with them in its slots.
        for (int slot = 0; slot < 3; ++slot)
            WriteDefinitionFile(h.path(QStringLiteral("c%1.LCD").arg(slot)).toStdString(),
                                set.patterns[slot], set.mode);
        QCOMPARE(Celvora({"export", "c0.LCD", "c1.LCD", "c2.LCD", "--format", "json", "-o",
                          "tool.lcdset"},
                         h.dir.path())
                     .exitCode,
                 0);
        // No box answer is queued because the set was just saved and Open has nothing to ask
        // about. The high bits of slot 1 must have survived the whole way: .LCD file, tool,
        // .lcdset file, window.
        h.prompts.fileAnswers = {h.path("tool.lcdset")};
        h.trigger("mnuFileOpen");
        TCharacterSet expected = set;
        for (int slot = 3; slot < kSetSlots; ++slot) expected.patterns[slot] = {};
        QCOMPARE(h.set()->Value(), expected);
        QCOMPARE(h.name(), QStringLiteral("tool.lcdset [0]"));
    }

    // What the mode hides goes into the file and comes back, though the tool's export
    // of the same set shows only what the mode shows.
    void whatTheModeHidesComesBackFromTheFile() {
        SetHarness h;
        h.openWith(NumberedSet());
        h.setMode5x10(true);  // slots 4 to 7 hidden now, rows 8 to 10 on show
        h.saveAs(h.path("tall.lcdset"));
        h.prompts.fileAnswers = {h.path("tall.lcdset")};
        // New asks nothing, as the set was just saved, and so leaves the queued file answer for
        // Open. It also empties the set, so what is compared next can only come from the file.
        h.trigger("mnuFileNew");
        h.trigger("mnuFileOpen");
        // NumberedSet has the same patterns for both modes. Equality here means that slots 4 to 7
        // came back although the file was saved in a mode that hides them; switching back below
        // shows the same for the original set.
        QCOMPARE(h.set()->Value(), NumberedSet(FontMode::Font5x10));
        h.setMode5x10(false);
        QCOMPARE(h.set()->Value(), NumberedSet());
        const clitest::Run shown = Celvora({"show", "tall.lcdset"}, h.dir.path());
        QCOMPARE(shown.exitCode, 0);
        // The tool stops at what the mode shows: four slots in 5 x 10 mode, so [3] is printed and
        // [4] is not, even though the file holds slot 4.
        QVERIFY2(shown.out.contains(QStringLiteral("tall.lcdset [3]")), qPrintable(shown.out));
        QVERIFY2(!shown.out.contains(QStringLiteral("tall.lcdset [4]")), qPrintable(shown.out));
    }

    void aDamagedOrForeignFileIsRefusedAndChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good =
            QByteArray::fromStdString(core::EncodeSetFile(NumberedSet(), "bad.lcdset"));
        // Changes the first occurrence in a good file, so each row is broken in one place. The
        // qFatal stops the run if the text is no longer there; otherwise a change of format would
        // quietly leave the file undamaged.
        auto edited = [&](const char* from, const char* to) {
            QByteArray b = good;
            if (!b.contains(from)) qFatal("no %s in the file", from);
            return b.replace(b.indexOf(from), qstrlen(from), to);
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("Char0 DATA $00,$0A");
        QTest::newRow("an .LCD file") << QByteArray(11, '\x1F');
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("no mode") << edited("\"mode\"", "\"moda\"");
        QTest::newRow("an unknown mode") << edited("\"5x7\"", "\"5x8\"");
        // Slot 0 has only its top row lit, 0x10, which the file writes as 16 followed by 0. So
        // this text hits the first character, and 300 does not fit in the byte a row is kept in.
        QTest::newRow("a row of 300") << edited("[16, 0,", "[300, 0,");
        QTest::newRow("a row too few") << edited("[16, 0,", "[");
        QTest::newRow("no characters") << edited("\"characters\"", "\"glyphs\"");
        // Spaces after the end are valid JSON, so size is the only thing wrong with this file.
        QTest::newRow("over 1 MiB") << good + QByteArray(1024 * 1024, ' ');
    }
    void aDamagedOrForeignFileIsRefusedAndChangesNothing() {
        QFETCH(QByteArray, bytes);
        SetHarness h;
        writeBytes(h.path("bad.lcdset"), bytes);
        // The core reader is asked first, and its message becomes the expected text. The test thus
        // needs no list of messages and insists that the window reports the same problem as the
        // reader.
        std::string problem;
        try {
            core::DecodeSetFile(bytes.toStdString());
            QFAIL("the reader takes the file");
        } catch (const core::SetFileError& e) {
            problem = e.what();
        }
        h.openWith(NumberedSet(), h.path("numbers.lcdset"));
        h.selectSlot(1);
        h.clickCell(0);
        // No gives up the changes before the file has been read. The refused file must still leave
        // the edited set, its name, its modified mark and its undo steps in place, which the
        // checks below require.
        h.prompts.boxAnswers = {platform::IDNO};
        h.prompts.fileAnswers = {h.path("bad.lcdset")};
        h.trigger("mnuFileOpen");
        QCOMPARE(h.errors.shown,
                 QStringList{platform::ErrorBoxText(QStringLiteral("bad.lcdset: ") +
                                                    QString::fromStdString(problem))});
        TCharacterSet edited = NumberedSet();
        // Slot 1's top row is 0x10 and the click adds the rightmost dot, giving 0x11.
        edited.patterns[1][0] |= 0x01;
        QCOMPARE(h.set()->Value(), edited);
        QCOMPARE(h.name(), QStringLiteral("numbers.lcdset [1]"));
        QVERIFY(h.modified());
        QVERIFY(h.find<QAction>("mnuEditUndo")->isEnabled());
    }

    // The slot stays on show however long the file's name.
    void aLongNameLosesItsMiddleNotTheSlot() {
        SetHarness h;
        const QString name = QStringLiteral("thermometer-and-battery-icons.lcdset");
        h.openWith(NumberedSet(), h.path(name));
        h.selectSlot(6);
        auto* panel = h.find<QLabel>("StatusPanel0");
        QVERIFY2(h.name().endsWith(QStringLiteral(" [6]")), qPrintable(h.name()));
        // U+2026 is the ellipsis that takes the place of the cut part. The name has to be
        // shortened for the width check to hold, while the tool tip and the accessible name keep
        // it whole.
        QVERIFY(h.name().contains(QChar(0x2026)));
        QVERIFY(QFontMetrics(panel->font()).horizontalAdvance(h.name()) <=
                panel->contentsRect().width());
        QCOMPARE(panel->toolTip(), name + QStringLiteral(" [6]"));
        QCOMPARE(panel->accessibleName(), name + QStringLiteral(" [6]"));
        // Back to a character: the panel is the character's as before.
        h.closeSet();
        QCOMPARE(h.name(), QStringLiteral("Untitled.LCD"));
        QVERIFY(panel->toolTip().isEmpty());
        QVERIFY(panel->accessibleName().isEmpty());
    }

    void aFileThatIsNotThereIsReportedAsForACharacter() {
        SetHarness h;
        h.openWith(NumberedSet());
        h.prompts.fileAnswers = {h.path("gone.lcdset")};
        h.trigger("mnuFileOpen");
        QCOMPARE(h.errors.shown, QStringList{QStringLiteral("File not found.")});
        QCOMPARE(h.set()->Value(), NumberedSet());
    }

    // Through the program's safe writing: a failed save leaves the set modified, and the
    // file that was there whole.
    void aFailedSaveKeepsTheSetModified() {
        SetHarness h;
        // A plain file stands where the path needs a folder, so the save cannot succeed whatever
        // rights the user running the test has.
        writeBytes(h.path("plain"), "a file, not a folder");
        h.openWith(NumberedSet());
        h.clickCell(0);
        h.saveAs(h.path("plain/numbers.lcdset"));
        QCOMPARE(h.errors.shown.size(), 1);
        QVERIFY(h.modified());
        // A failed Save As must not take over the new name either, or the next Save would go to a
        // path that was never written.
        QCOMPARE(h.name(), QStringLiteral("Untitled.lcdset [0]"));
        QCOMPARE(readBytes(h.path("plain")), QByteArray("a file, not a folder"));
    }
};

// The class is declared in this .cpp file, so moc's output is included at the very end, after the
// class; without it the members Q_OBJECT declares would have no definition.
CELVORA_PROGRAM_TEST_MAIN(SetFilesTest)
#include "test_set_files.moc"
