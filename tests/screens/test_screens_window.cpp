// The Screens window as a user sees it: opened from the Edit menu, its list of screens,
// the selected screen's text and the display drawn from it as `celvora render` draws it,
// the glyph library edited through the main window, the problems beside the text, and the
// File commands on .lcdscreens files with their prompts.
#include <QClipboard>
#include <QComboBox>
#include <QMenu>

#include "CliFixture.h"
#include "ExportCodeDialog.h"
#include "ExportFormats.h"
#include "RecoveryRecord.h"
#include "RecoveryStore.h"
#include "ScreenExport.h"
#include "ScreenFile.h"
#include "ScreensHarness.h"
#include "TestMain.h"

namespace {

// Expected word for word from both the Open and the Save dialog.
const QString kFilter = QStringLiteral("LCD Screens (*.lcdscreens)|*.lcdscreens");

// Makes glyphs that differ by n: row 0 is full, rows 1 and 2 hold the low and the next five bits.
// n = 10 gives 0x1F, 0x0A, 0; n = 33 gives 0x1F, 1, 1. Patterns are distinct for n from 0 to 1023,
// and the rows from 3 on stay empty, which the test that clicks a dot in row 4 counts on.
core::ScreenGlyph Glyph(const std::string& name, int n, std::optional<char32_t> ch = {}) {
    TCharPattern rows{};
    rows[0] = 0x1F;
    rows[1] = static_cast<std::uint8_t>(n & 0x1F);
    rows[2] = static_cast<std::uint8_t>((n >> 5) & 0x1F);
    return {name, ch, rows};
}

// Returns a new copy at each call, so tests can compare against Device() as the untouched
// original. The first screen uses all three glyphs, two by name and one through its character; the
// second uses none, so text typed there starts from no custom characters.
core::ScreenProject Device() {
    core::ScreenProject p;
    p.display = {{16, 2}, RomCode::A00, FontMode::Font5x7, core::Backlight::Green};
    p.glyphs = {Glyph("battery", 1), Glyph("signal", 2), Glyph("a_ogonek", 3, U'ą')};
    p.screens = {{"status", {"Batt:{battery} 21°C", "{signal} ą"}, {}},
                 {"menu", {"> Settings"}, {}}};
    return p;
}

}  // namespace

// Each test makes its own ScreensHarness and shares no members with the others. Answers to prompts
// are put in h.prompts before the action that asks, because the prompt is answered while that
// action runs.
class ScreensWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The tests close windows within one process; Qt would otherwise treat the last one closed as
    // the end of the application.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void theEditMenuOpensItAfterTheCharacterSet() {
        ScreensHarness h;
        QVERIFY(!h.win());  // start-up does not build it
        const QList<QAction*> items = h.w->mnuEdit->actions();
        // The place is checked relative to the character set item, so other entries may be added
        // elsewhere in the menu.
        const int set = items.indexOf(h.find<QAction>("mnuEditCharSet"));
        QCOMPARE(items.at(set + 1)->objectName(), QStringLiteral("mnuEditScreens"));
        QCOMPARE(items.at(set + 1)->text().remove('&'), QStringLiteral("Screens..."));
        TfrmScreens* win = h.open();
        QVERIFY(win && win->isVisible());
        QCOMPARE(win->windowTitle(), QStringLiteral("Screens"));
        // Opening the window also makes its project the active document, an untitled one that
        // already has one screen.
        QCOMPARE(h.w->Documents()->Active(), h.project());
        QCOMPARE(h.name(), QStringLiteral("Untitled.lcdscreens"));
        QCOMPARE(h.screenRows(), QStringList{"screen_1"});
        QCOMPARE(win->edtScreenText->accessibleName(), QStringLiteral("Screen text"));
    }

    void theListTakesEveryCommandAndUndo() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(Device());
        // The first screen is selected, and the new one goes right after it rather than to the
        // end: status, screen_1, menu.
        h.click(win->btnAddScreen);
        QCOMPARE(h.screenRows(), QStringList({"status", "screen_1", "menu"}));
        QCOMPARE(win->lstScreens->currentRow(), 1);
        h.click(win->btnScreenDown);
        QCOMPARE(h.screenRows(), QStringList({"status", "menu", "screen_1"}));
        // The moved screen stays selected and is now last, so there is nowhere further down to go.
        QVERIFY(!win->btnScreenDown->isEnabled());
        win->lstScreens->setCurrentRow(0);
        // The copy lands below its original and becomes the selected screen. The text compared
        // next is the same for both; it is the rename after it that shows the copy is the one
        // selected.
        h.click(win->btnDuplicateScreen);
        QCOMPARE(h.screenRows(), QStringList({"status", "status_copy", "menu", "screen_1"}));
        QCOMPARE(win->edtScreenText->toPlainText(),
                 QStringLiteral("Batt:{battery} 21°C\n{signal} ą"));
        h.enter(win->edtScreenName, QStringLiteral("charging"));
        QCOMPARE(h.screenRows(), QStringList({"status", "charging", "menu", "screen_1"}));
        // A name already in use is refused: the message appears, and the list keeps "charging".
        h.enter(win->edtScreenName, QStringLiteral("menu"));
        QVERIFY(win->lblNameProblem->isVisible());
        QVERIFY(win->lblNameProblem->text().contains(QStringLiteral("Another screen")));
        QCOMPARE(h.screenRows(), QStringList({"status", "charging", "menu", "screen_1"}));
        h.click(win->btnRemoveScreen);
        QCOMPARE(h.screenRows(), QStringList({"status", "menu", "screen_1"}));
        QVERIFY(h.modified());
        // Add, move, duplicate, rename and remove are five steps; the refused rename made none.
        // Exactly five undos must therefore give back the first list and clear the modified state.
        for (int i = 0; i < 5; ++i) h.trigger("mnuEditUndo");
        QCOMPARE(h.screenRows(), QStringList({"status", "menu"}));
        QVERIFY(!h.modified());
    }

    // What is typed is on the display at once, as the tool draws that screen; Unicode the
    // ROM has is its own glyph, and {name} a glyph of the library.
    void typedTextIsOnTheDisplayAsTheToolDrawsIt_data() {
        // The second column is the text expected in the project. It equals what was typed, also
        // for escapes and braces: they are stored as written and are turned into characters only
        // for the display.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "Hi"
                               << "Hi";
        QTest::newRow("ROM letters") << "°ä"
                                     << "°ä";
        QTest::newRow("a glyph by name") << "{battery}x"
                                         << "{battery}x";
        QTest::newRow("a glyph by its character") << "ą"
                                                  << "ą";
        QTest::newRow("escapes") << "\\{\\x7E\\}"
                                 << "\\{\\x7E\\}";
    }
    void typedTextIsOnTheDisplayAsTheToolDrawsIt() {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        ScreensHarness h;
        TfrmScreens* win = h.openWith(Device());
        win->lstScreens->setCurrentRow(1);
        win->edtScreenText->setFocus();
        // Selecting everything makes the first key replace "> Settings" instead of adding to it.
        win->edtScreenText->selectAll();
        h.type(win->edtScreenText, typed);
        // One line typed must be stored as one line, with no empty second one for the other row of
        // the display.
        QCOMPARE(h.project()->Project().screens[1].lines,
                 std::vector<std::string>{line.toStdString()});
        QVERIFY(!win->lblProblems->isVisible());
        QCOMPARE(h.display(), h.expectedDisplay());
        // Ten keys for "{battery}x" still make one entry, the replacing of the old text included,
        // so a single undo brings it back.
        QCOMPARE(h.project()->History()->count(), 1);  // the typing is one step
        const core::ScreenPlan plan = core::PlanScreens(h.project()->Project());
        // Only the first line of the label is compared, the part before the first line break;
        // index 1 is the screen typed into.
        QCOMPARE(win->lblSlots->text().section('\n', 0, 0),
                 QString::fromStdString(core::ScreenSlotsText(h.project()->Project(), plan, 1)));
    }

    void theDisplaySizeRomAndBacklightAreTheProjects() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(Device());
        win->cboDisplaySize->setCurrentText(QStringLiteral("20 x 4"));
        // Chosen by position, unlike the other two boxes; the check below expects A02 there.
        win->cboRom->setCurrentIndex(1);
        win->cboBacklight->setCurrentText(QStringLiteral("Amber"));
        const core::ScreenDisplay& d = h.project()->Project().display;
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(d.size, (core::DisplaySize{20, 4}));
        QCOMPARE(d.rom, RomCode::A02);
        QCOMPARE(d.backlight, core::Backlight::Amber);
        QCOMPARE(h.display(), h.expectedDisplay());
        // Each box makes a step of its own, so one undo takes back the backlight alone, and the
        // box has to follow the project.
        h.trigger("mnuEditUndo");
        QCOMPARE(h.project()->Project().display.backlight, core::Backlight::Green);
        QCOMPARE(win->cboBacklight->currentText(), QStringLiteral("Green"));
    }

    // Selecting a glyph puts it in the main window's grid, with its own history there.
    void theMainWindowEditsTheSelectedGlyph() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(Device());
        QCOMPARE(h.glyphRows(), QStringList({"battery", "signal", "a_ogonek (ą)"}));
        win->lstGlyphs->setCurrentRow(1);
        // The main window holds the project's own glyph document, not a copy, so an edit in the
        // grid reaches the library without a save or a transfer.
        QCOMPARE(h.doc(), h.project()->Glyph(1));
        QCOMPARE(h.fullName(), QStringLiteral("Untitled.lcdscreens [signal]"));
        // The screen shown is "status", which uses {signal}, so changing that glyph has to change
        // the display as well as the icon.
        const QImage before = h.display();
        const QImage iconBefore =
            win->lstGlyphs->item(1)->icon().pixmap(win->lstGlyphs->iconSize()).toImage();
        // Cells count along the rows, five to a row, so 4 * 5 = 20 is the first dot of row 4.
        // Glyph leaves that row empty, so any dot found in it comes from the click.
        h.clickCell(4 * 5);  // a dot of row 4
        QVERIFY(h.pattern()[4] != 0);
        QCOMPARE(h.project()->Project().glyphs[1].rows, h.pattern());
        QVERIFY(h.display() != before);
        QCOMPARE(h.display(), h.expectedDisplay());
        const QImage icon =
            win->lstGlyphs->item(1)->icon().pixmap(win->lstGlyphs->iconSize()).toImage();
        QVERIFY(icon != iconBefore);
        // The picture is the glyph alone on the display, as every LCD picture is drawn.
        QCOMPARE(icon.convertToFormat(QImage::Format_RGB32),
                 core::RenderCharacter(h.pattern(), FontMode::Font5x7, core::Backlight::Green, 3)
                     .convertToFormat(QImage::Format_RGB32));
        // The glyph that was not edited must still have the picture of its original rows.
        QCOMPARE(win->lstGlyphs->item(0)
                     ->icon()
                     .pixmap(win->lstGlyphs->iconSize())
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32),
                 core::RenderCharacter(Device().glyphs[0].rows, FontMode::Font5x7,
                                       core::Backlight::Green, 3)
                     .convertToFormat(QImage::Format_RGB32));
        QVERIFY(h.modified());
        // The screen's own history is untouched; the glyph's undoes the dot.
        QVERIFY(!h.project()->History()->canUndo());
        // The command goes to the active document, here the glyph. Once its dot is gone, the whole
        // project counts as unmodified again.
        h.trigger("mnuEditUndo");
        QCOMPARE(h.project()->Project().glyphs[1].rows, Device().glyphs[1].rows);
        QVERIFY(!h.modified());
    }

    void theLibraryTakesEveryCommand() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(Device());
        h.click(win->btnAddGlyph);
        // A new glyph goes to the end of the library, unlike a new screen: after Device's three it
        // has index 3, and it is put into the main window at once.
        QCOMPARE(h.glyphRows().last(), QStringLiteral("glyph_1"));
        QCOMPARE(h.doc(), h.project()->Glyph(3));
        h.enter(win->edtGlyphName, QStringLiteral("plug"));
        h.enter(win->edtGlyphChar, QStringLiteral("é"));
        QCOMPARE(h.glyphRows().last(), QStringLiteral("plug (é)"));
        // A name that starts with a digit is refused; the glyph keeps its last good name and its
        // character.
        h.enter(win->edtGlyphName, QStringLiteral("9lives"));
        QVERIFY(win->lblNameProblem->isVisible());
        QCOMPARE(h.glyphRows().last(), QStringLiteral("plug (é)"));
        win->lstGlyphs->setCurrentRow(0);
        // The duplicate does go right after its original, at index 1, with the same rows. It is
        // selected, so the Remove that follows takes the copy and leaves the original.
        h.click(win->btnDuplicateGlyph);
        QCOMPARE(h.glyphRows().at(1), QStringLiteral("battery_copy"));
        QCOMPARE(h.project()->Project().glyphs[1].rows, Device().glyphs[0].rows);
        h.click(win->btnRemoveGlyph);
        QCOMPARE(h.glyphRows(), QStringList({"battery", "signal", "a_ogonek (ą)", "plug (é)"}));
        // A glyph renamed takes its uses along: the screen still shows it.
        win->lstGlyphs->setCurrentRow(0);
        h.enter(win->edtGlyphName, QStringLiteral("cell"));
        // The rename rewrote {battery} in the screen's text. Left as it was, the text would name a
        // glyph that is gone and the problem label would show.
        QCOMPARE(h.project()->Project().screens[0].lines[0], std::string("Batt:{cell} 21°C"));
        QVERIFY(!win->lblProblems->isVisible());
    }

    // A problem is said beside the text, naming what is wrong; the display shows the rest.
    void problemsAreNamedBesideTheText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("says");
        QTest::newRow("no glyph of that name") << "ab{flag}"
                                               << "no glyph is named \"flag\"";
        QTest::newRow("a character nobody has") << "aé"
                                                << "column 2";
        // Builds "{g0}{g1}" and so on up to "{g8}", one glyph more than the eight the controller
        // holds with this font.
        QString nine;
        for (int i = 0; i < 9; ++i) nine += QStringLiteral("{g%1}").arg(i);
        QTest::newRow("over the budget") << nine << "needs 9 custom characters";
    }
    void problemsAreNamedBesideTheText() {
        QFETCH(QString, typed);
        QFETCH(QString, says);
        ScreensHarness h;
        core::ScreenProject p = Device();
        // The numbers 10 to 18 differ from one another and from Device's 1 to 3, so all nine
        // patterns are distinct and the count of nine cannot shrink through equal glyphs.
        for (int i = 0; i < 9; ++i) p.glyphs.push_back(Glyph("g" + std::to_string(i), 10 + i));
        TfrmScreens* win = h.openWith(p);
        win->lstScreens->setCurrentRow(1);
        win->edtScreenText->setPlainText(typed);
        QVERIFY(win->lblProblems->isVisible());
        QVERIFY2(win->lblProblems->text().contains(says), qPrintable(win->lblProblems->text()));
        // The message also names the screen it is about, here the second one.
        QVERIFY(win->lblProblems->text().contains(QStringLiteral("\"menu\"")));
        // Even with a problem the window must draw what the tool draws, so the two have to agree
        // on what becomes of cells that cannot be shown.
        QCOMPARE(h.display(), h.expectedDisplay());
        // The cells it can show are on the display: the leading "a" is not blank.
        if (typed.startsWith('a')) QCOMPARE(h.project()->Plan().screens[1].codes[0][0], 'a');
        // The message must go as soon as the text is right again, with no other action in between.
        win->edtScreenText->setPlainText(QStringLiteral("fine"));
        QVERIFY(!win->lblProblems->isVisible());
    }

    void saveAsWritesTheProjectAndOpenReadsIt() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(Device());
        // Replaces both lines of the first screen with one. The letters outside ASCII test that
        // the text survives the file in both directions.
        win->edtScreenText->setPlainText(QStringLiteral("Zażółć {battery}"));
        h.saveAs(h.path("device.lcdscreens"));
        QCOMPARE(h.prompts.saveDialogs.size(), 1);
        const platform::FileDialogOptions& dialog = h.prompts.saveDialogs[0];
        QCOMPARE(dialog.title, QStringLiteral("Save LCD Screens"));
        // The dialog proposes the name of the untitled project, extension included.
        QCOMPARE(dialog.fileName, QStringLiteral("Untitled.lcdscreens"));
        QCOMPARE(dialog.defaultExt, QStringLiteral("lcdscreens"));
        QCOMPARE(dialog.filter, kFilter);
        QVERIFY(dialog.overwritePrompt);
        // Compared byte for byte with the encoder's result, so nothing may be added or converted
        // on the way to disk.
        QCOMPARE(readBytes(h.path("device.lcdscreens")),
                 QByteArray::fromStdString(core::EncodeScreenFile(h.project()->Project())));
        QVERIFY(!h.modified());
        QCOMPARE(h.fullName(), QStringLiteral("device.lcdscreens [battery]"));

        // New on a modified project asks about it; No resets it.
        h.click(win->btnAddScreen);
        // No means the added screen is dropped without saving; the file keeps the two screens it
        // is opened with further down.
        h.prompts.boxAnswers = {platform::IDNO};
        h.trigger("mnuFileNew");
        QCOMPARE(h.prompts.boxes.size(), 1);
        QCOMPARE(h.prompts.boxes[0].text, QStringLiteral("Save changes to device.lcdscreens?"));
        QCOMPARE(h.screenRows(), QStringList{"screen_1"});
        QCOMPARE(h.name(), QStringLiteral("Untitled.lcdscreens"));

        h.prompts.fileAnswers = {h.path("device.lcdscreens")};
        h.trigger("mnuFileOpen");
        QCOMPARE(h.prompts.openDialogs.last().title, QStringLiteral("Open LCD Screens"));
        QCOMPARE(h.prompts.openDialogs.last().filter, kFilter);
        QCOMPARE(h.screenRows(), QStringList({"status", "menu"}));
        // Read back from the file, as the New before it had replaced the project in memory.
        QCOMPARE(h.project()->Project().screens[0].lines[0], std::string("Zażółć {battery}"));
        QCOMPARE(h.display(), h.expectedDisplay());
        QVERIFY(!h.modified());
    }

    void aFileThatIsNoProjectChangesNothing() {
        ScreensHarness h;
        h.openWith(Device(), h.path("device.lcdscreens"));
        // Well-formed JSON whose "display" is a number, so it is the content that is refused and
        // not the syntax.
        writeBytes(h.path("broken.lcdscreens"), "{\"display\": 3}");
        h.prompts.fileAnswers = {h.path("broken.lcdscreens")};
        h.trigger("mnuFileOpen");
        QCOMPARE(h.errors.shown.size(), 1);
        QVERIFY2(h.errors.shown[0].startsWith(QStringLiteral("broken.lcdscreens: ")),
                 qPrintable(h.errors.shown[0]));
        // The failed file must leave nothing half loaded: the project, its file name and the
        // selected glyph all stay as they were.
        QCOMPARE(h.project()->Project(), Device());
        QCOMPARE(h.fullName(), QStringLiteral("device.lcdscreens [battery]"));
    }

    // Export Code stays open beside the window and follows every edit; its text is the
    // tool's for the file saved, byte for byte, in every format.
    void exportCodeIsTheToolsAndFollowsEdits() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(Device());
        h.saveAs(h.path("device.lcdscreens"));
        h.click(win->btnExportCode);
        ExportCodeDialog* dialog = win->ExportDialog();
        QVERIFY(dialog && dialog->isVisible());
        // A modal dialog would block the edits made below while it is open.
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->edtName->text(), QStringLiteral("device"));
        QStringList formats;  // every format the tool exports screens in, in the window's order
        for (const core::ExportFormat format : core::kScreenExportFormats)
            formats << QString::fromStdString(core::ExportFormatName(format));
        // The box and the list must match one to one, because sameAsTool picks an entry by index
        // and passes the tool the name at that same index.
        QCOMPARE(dialog->cboFormat->count(), formats.size());
        // The dialog makes its code from the project in memory and the tool from the file on disk,
        // so the project must be saved before each call or the two would rightly differ.
        const auto sameAsTool = [&](const QString& name) {
            for (int i = 0; i < formats.size(); ++i) {
                dialog->cboFormat->setCurrentIndex(i);
                const clitest::Run tool = clitest::Celvora(
                    {"export", "device.lcdscreens", "--format", formats[i], "--name", name},
                    h.dir.path());
                QCOMPARE(tool.exitCode, 0);
                QCOMPARE(QByteArray::fromStdString(dialog->Code()), tool.outBytes);
            }
        };
        sameAsTool(QStringLiteral("device"));
        // An edit while it is open: the code follows (the file saved to ask the tool).
        win->lstScreens->setCurrentRow(1);
        // Kept to notice the change: Code() is current at once, but the text box is filled later
        // from the event loop, which QTRY_VERIFY keeps running while it waits.
        const QString before = dialog->txtCode->toPlainText();
        win->edtScreenText->setPlainText(QStringLiteral("{a_ogonek}{battery} 5µm"));
        // The view follows once the program is idle, replacing only what differs.
        QTRY_VERIFY(dialog->txtCode->toPlainText() != before);
        QCOMPARE(dialog->txtCode->toPlainText(), QString::fromStdString(dialog->Code()));
        // A name typed by the user, which the Save that follows must not replace with one made
        // from the file.
        dialog->edtName->setText(QStringLiteral("panel"));
        h.trigger("mnuFileSave");
        sameAsTool(QStringLiteral("panel"));
        QTest::mouseClick(dialog->btnCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(dialog->Code()));
        // A project that cannot be exported as it is: the reason, nothing to copy.
        win->edtScreenText->setPlainText(QStringLiteral("{flag}"));
        // "flag" is no glyph of the library. The code is empty at once, with no wait for the view,
        // and the button is off so that an empty text cannot be copied.
        QVERIFY(dialog->Code().empty());
        QVERIFY(!dialog->btnCopy->isEnabled());
        QVERIFY(dialog->lblNameProblem->text().contains(QStringLiteral("flag")));
        // Saved under another name, a name made from the file follows it; one's own stays.
        h.trigger("mnuEditUndo");
        // Equal to the name made from device.lcdscreens, so it counts as following the file again,
        // and Save As to front.lcdscreens turns it into "front". Had "panel" stayed, it would not
        // have changed.
        dialog->edtName->setText(QStringLiteral("device"));
        h.saveAs(h.path("front.lcdscreens"));
        QCOMPARE(dialog->edtName->text(), QStringLiteral("front"));
    }

    // A recent file of screens brings the window back with it, whichever window is active.
    void aRecentScreensFileOpensTheWindow() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(Device());
        h.saveAs(h.path("device.lcdscreens"));
        // The project was just saved, so closing needs no answer; it also ends the project, as the
        // next check shows.
        QVERIFY(win->close());
        QVERIFY(!h.project());
        // Opens another window, so that the file is not being opened from the Screens window
        // itself.
        h.trigger("mnuEditCharSet");
        QCOMPARE(h.w->Documents()->RecentFileList().value(0), h.path("device.lcdscreens"));
        QVERIFY(h.w->Documents()->OpenFile(h.path("device.lcdscreens")));
        // The same window object is shown again: closing hid it and did not delete it, so the
        // pointer taken before is still good.
        QVERIFY(win->isVisible());
        QCOMPARE(h.w->Documents()->Active(), h.project());
        QCOMPARE(h.project()->Project(), Device());
        QCOMPARE(h.fullName(), QStringLiteral("device.lcdscreens [battery]"));
    }

    // What a copy of the program left unsaved comes back in the window, still unsaved.
    void unsavedScreensComeBackAfterACrash() {
        ScreensHarness h;
        // Stands in for the document of the copy that crashed. It never belongs to the harness's
        // window; only its recovery content is passed on, through the record.
        ScreensDocument left;
        left.Load(Device(), QString());
        left.SetScreenText(QStringLiteral("Zażółć"));
        const RecoveryRecord record{
            QDateTime(QDate(2024, 5, 1), QTime(14, 3), Qt::UTC),
            {{&ScreensDocument::kKind, h.path("device.lcdscreens"), left.RecoveryContent()}}};
        QDir().mkpath(RecoveryStore::DefaultFolder());
        // The record must be on disk, and the answer queued, before h.show(), since the program
        // looks for records as it starts.
        writeBytes(QDir(RecoveryStore::DefaultFolder()).filePath(QStringLiteral("99-1.recovery")),
                   EncodeRecovery(record));
        h.prompts.boxAnswers = {platform::IDYES};
        QVERIFY(h.show());
        // The question may come after show() has returned, so the test waits for it with the event
        // loop running.
        QTRY_COMPARE(h.prompts.boxes.size(), 1);
        QVERIFY(h.prompts.boxes[0].text.startsWith(
            QStringLiteral("Restore the unsaved screens project from ")));
        QVERIFY(h.win() && h.win()->isVisible());
        // The whole project is compared, so the edited text and everything around it must come
        // through the record.
        QCOMPARE(h.project()->Project(), left.Project());
        QCOMPARE(h.win()->edtScreenText->toPlainText(), QStringLiteral("Zażółć"));
        // Restored work is in no file yet. The title shows the path from the record, though this
        // test never writes that file, and the project must still ask to be saved.
        QVERIFY(h.modified());
        QCOMPARE(h.fullName(), QStringLiteral("device.lcdscreens [battery]"));
        // DefaultFolder belongs to no harness, so the test removes what it put there and later
        // ones do not meet its record.
        QDir(RecoveryStore::DefaultFolder()).removeRecursively();
    }

    // The program ends with the window open: one question for the project, none after it
    // as the remaining windows close.
    void endingTheProgramAsksOnce() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(Device());
        h.click(win->btnAddScreen);
        h.prompts.boxAnswers = {platform::IDNO};
        // The main window asks about the screens project itself. With No the closing goes through,
        // and the question counts as answered for the Screens window too.
        QVERIFY(h.w->close());
        QCOMPARE(h.prompts.boxes.size(), 1);
        QCOMPARE(h.prompts.boxes[0].text, QStringLiteral("Save changes to Untitled.lcdscreens?"));
        QVERIFY(win->close());
        // Still one box: closing the remaining window must not repeat the question.
        QCOMPARE(h.prompts.boxes.size(), 1);
    }

    // Closing asks about unsaved work; Cancel keeps the window and the project open.
    void closingAsksFirst() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(Device());
        h.click(win->btnAddScreen);
        h.prompts.boxAnswers = {platform::IDCANCEL};
        // close() returns false when the window refuses, which is how Cancel shows here; the
        // project check below makes sure nothing was dropped meanwhile.
        QVERIFY(!win->close());
        QCOMPARE(h.prompts.boxes.size(), 1);
        QCOMPARE(h.prompts.boxes[0].text, QStringLiteral("Save changes to Untitled.lcdscreens?"));
        QVERIFY(h.project());
        // A new answer for the second attempt. No drops the added screen and lets the window
        // close.
        h.prompts.boxAnswers = {platform::IDNO};
        QVERIFY(win->close());
        QVERIFY(!h.project());
        // With the project gone, the main window falls back to its base document and shows that
        // one's name.
        QCOMPARE(h.w->Documents()->Active(), h.w->Documents()->Base());
        QCOMPARE(h.name(), QStringLiteral("Untitled.LCD"));
        // Opened again: a new untitled project.
        h.open();
        // One fresh screen and no modified mark: neither the old screens nor the discarded edit
        // may carry over.
        QCOMPARE(h.screenRows(), QStringList{"screen_1"});
        QVERIFY(!h.modified());
    }
};

CELVORA_PROGRAM_TEST_MAIN(ScreensWindowTest)
#include "test_screens_window.moc"
