// The Big Fonts window as a user meets it from the Screens window: the project's big fonts
// listed and edited (add, rename, remove, the characters), the selected one drawn in the
// big-font editor, every stroke and Fit to Eight a step of the project's one history with
// its modified mark, the display of a screen with big text following, and the file saved
// holding the font.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "BigDotGrid.h"
#include "BigFontEditor.h"
#include "BigFontFit.h"
#include "BigFontFixtures.h"
#include "BigFontJson.h"
#include "ScreenFile.h"
#include "ScreensHarness.h"
#include "TestMain.h"
#include "uBigFonts.h"

namespace {

// A font of 2 x 2 cells, 10 dots wide and 16 high, with no dot set. Any "#" found in a row later
// was therefore put there by the test.
TBigFont BlankClock() {
    TBigFont font{"clock", {2, 2}, {}};
    for (const char* c : {"1", "2"}) font.glyphs.push_back({c, BlankBigDots(font.size)});
    return font;
}

// The "time" screen refers to its big font by name, so a caller that passes a font not named
// "clock" must rewrite that line as well.
core::ScreenProject Clock(TBigFont font = BlankClock()) {
    core::ScreenProject p;
    p.display = {{16, 2}, RomCode::A00, FontMode::Font5x7, core::Backlight::Green};
    p.screens = {{"time", {"{big:clock:12}"}, {}}, {"menu", {"> Settings"}, {}}};
    p.bigFonts = {std::move(font)};
    return p;
}

}  // namespace

// Each test makes its own harness, so no project, history or window passes from one to the next.
class BigFontsWindowTest : public QObject {
    Q_OBJECT

    static TfrmBigFonts* openFonts(ScreensHarness& h) {
        // Goes through the button as a user would. If no window shows, the program ends here,
        // since the callers use the pointer at once.
        h.click(h.win()->btnBigFonts);
        TfrmBigFonts* fonts = h.win()->BigFontsWindow();
        if (!fonts || !fonts->isVisible()) qFatal("the Big Fonts window did not open");
        return fonts;
    }
    // A whole stroke given in dots, not pixels. A single move event jumps straight to the end, so
    // the grid has to fill in the dots between by itself.
    static void drag(BigDotGrid* grid, QPoint from, QPoint to) {
        QTest::mousePress(grid, Qt::LeftButton, {}, grid->DotCentre(from.x(), from.y()));
        const QPoint at = grid->DotCentre(to.x(), to.y());
        // A move changes no button, hence NoButton, but the left one is given as still held, which
        // is what makes it a drag.
        QMouseEvent move(QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(grid, &move);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
    }
    // The dots of one row as text, "#" for set and "." for clear, so that a failed comparison
    // shows the drawing.
    static QString row(const TBigFont& font, int glyph, int y) {
        return QString::fromStdString(core::BigDotRowText(font.glyphs[glyph].dots, font.size, y));
    }

private slots:
    // The tests close their windows as they end. Without this, closing the last one would ask the
    // application to quit while later tests still need it.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void theScreensWindowOpensItAndAddTakesTheSizeChosen() {
        ScreensHarness h;
        h.open();
        QVERIFY(!h.win()->BigFontsWindow());  // built when first opened
        TfrmBigFonts* fonts = openFonts(h);
        QCOMPARE(fonts->windowTitle(), QStringLiteral("Big Fonts"));
        QCOMPARE(ScreensHarness::rows(fonts->lstBigFonts), QStringList());
        QVERIFY(!fonts->editor->isEnabled());
        QVERIFY(!fonts->btnRemoveBigFont->isEnabled());

        // The size is read when the font is added, so it has to be chosen before the click.
        fonts->cboBigFontSize->setCurrentText(QStringLiteral("3 x 2 cells"));
        h.click(fonts->btnAddBigFont);
        QCOMPARE(ScreensHarness::rows(fonts->lstBigFonts), QStringList{"big_1"});
        QCOMPARE(fonts->lblBigFontSize->text(), QStringLiteral("Cell size: 3 x 2 cells"));
        // A new font starts with the ten digits, which is why the editor lists ten glyphs below.
        QCOMPARE(fonts->edtBigFontChars->text(), QStringLiteral("0123456789"));
        QVERIFY(fonts->editor->isEnabled());
        auto* glyphs = fonts->editor->findChild<QListWidget*>("lstBigGlyphs");
        QCOMPARE(glyphs->count(), 10);
        QCOMPARE(h.project()->Project().bigFonts[0].size, (BigCellSize{3, 2}));
        QVERIFY(h.modified());
        // One undo takes away the font together with its glyphs, so adding is a single step, and
        // the project counts as unmodified again.
        h.trigger("mnuEditUndo");
        QCOMPARE(ScreensHarness::rows(fonts->lstBigFonts), QStringList());
        QVERIFY(!h.modified());
    }

    // A stroke across cells is one step of the project: the display's big text shows it at
    // once, the project is modified, and Undo (the editor's or the Edit menu's) takes it back.
    void drawingIsAStepOfTheProject() {
        ScreensHarness h;
        h.openWith(Clock());
        // Taken before the stroke, to prove both that drawing changes the display and that undo
        // brings back exactly this picture.
        const QImage blank = h.display();
        TfrmBigFonts* fonts = openFonts(h);
        QCOMPARE(ScreensHarness::rows(fonts->lstBigFonts), QStringList{"clock"});
        // Cells are five dots wide, so going from 2 to 8 crosses from the first cell into the
        // second. Seven dots are set, both ends included.
        drag(fonts->editor->Grid(), {2, 3}, {8, 3});
        // This reference serves only the check that follows. After each undo or redo the font is
        // fetched again, as the step may have replaced it.
        const TBigFont& drawn = h.project()->Project().bigFonts[0];
        QCOMPARE(row(drawn, 0, 3), QStringLiteral("..#######."));
        // Press, move and release together make one entry, so one undo takes back the whole
        // stroke.
        QCOMPARE(h.project()->History()->count(), 1);
        QCOMPARE(h.project()->History()->undoText(), QStringLiteral("Draw"));
        QVERIFY(h.modified());
        QVERIFY(h.display() != blank);
        QCOMPARE(h.display(), h.expectedDisplay());

        fonts->activateWindow();  // the editor's shortcuts work in its active window
        QVERIFY(QTest::qWaitForWindowActive(fonts));
        fonts->editor->Grid()->setFocus();
        QTest::keyClick(fonts->editor->Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(row(h.project()->Project().bigFonts[0], 0, 3), QStringLiteral(".........."));
        QCOMPARE(h.display(), blank);
        // The history is back where the file was opened, so the modified mark goes out without a
        // save.
        QVERIFY(!h.modified());
        h.trigger("mnuEditRedo");
        QCOMPARE(row(h.project()->Project().bigFonts[0], 0, 3), QStringLiteral("..#######."));
        // The editor works on a font of its own beside the project's. A redo from the Screens
        // window must reach both, or the next stroke would start from an outdated drawing.
        QCOMPARE(row(h.project()->BigFont()->Font(), 0, 3), QStringLiteral("..#######."));
        h.trigger("mnuEditUndo");
        QCOMPARE(h.display(), blank);
    }

    // Over its budget, Fit to Eight brings the font within it in one step of the project.
    void fitToEightIsOneStepOfTheProject() {
        ScreensHarness h;
        const TBigFont drawn = fixtures::FreeDigits3x2();
        core::ScreenProject project = Clock(drawn);
        // The fixture's font has its own name, so the screen must refer to that one for the
        // display to show it.
        project.screens[0].lines = {"{big:" + drawn.name + ":12}"};
        h.openWith(project);
        TfrmBigFonts* fonts = openFonts(h);
        auto* budget = fonts->editor->findChild<QLabel*>("lblBigBudget");
        QCOMPARE(budget->text(), QStringLiteral("12 of 8 custom characters"));
        h.click(fonts->editor->findChild<QPushButton*>("btnFitToEight"));
        // The expected result is worked out from the font as it was before the click, with the
        // same limit of eight and the ROM of the project's display.
        const core::BigFontFit fit = core::FitBigFont(drawn, 8, RomCode::A00);
        QCOMPARE(h.project()->Project().bigFonts[0], fit.fitted);
        // The label must give the number of patterns left after the fit, which may be fewer than
        // eight.
        QCOMPARE(budget->text(),
                 QStringLiteral("%1 of 8 custom characters").arg(fit.cells.patterns.size()));
        QCOMPARE(h.project()->History()->count(), 1);
        QCOMPARE(h.project()->History()->undoText(), QStringLiteral("Fit to Eight"));
        // A screen reader reads the count and the fit's result, not only the labels' names.
        for (const char* label : {"lblBigBudget", "lblFitSummary"}) {
            QWidget* shown = fonts->editor->findChild<QLabel*>(label);
            QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Description),
                     static_cast<QLabel*>(shown)->text());
        }
        QCOMPARE(h.display(), h.expectedDisplay());
        // This time the undo comes from the editor's own button; it must take back the project's
        // step and bring the old count back to the label.
        h.click(fonts->editor->findChild<QPushButton*>("btnBigUndo"));
        QCOMPARE(h.project()->Project().bigFonts[0], drawn);
        QCOMPARE(budget->text(), QStringLiteral("12 of 8 custom characters"));
        QVERIFY(!h.modified());
    }

    // A name or characters typed that cannot be used are refused with the reason, and
    // nothing changes.
    void namesAndCharactersTyped_data() {
        // Which of the two edit boxes is typed into: "name", or "chars" for the characters.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");  // empty: taken
        QTest::addColumn<QString>("line");     // the time screen's line afterwards
        QTest::addColumn<QString>("characters");
        // A rename must also rewrite the references in the screens' text, or the big text would
        // lose its font.
        QTest::newRow("rename") << "name"
                                << "digits"
                                << ""
                                << "{big:digits:12}"
                                << "12";
        QTest::newRow("name not an identifier") << "name"
                                                << "2big"
                                                << "The name \"2big\""
                                                << "{big:clock:12}"
                                                << "12";
        // Names are unique in a project; the test adds the second font, "other", for this row.
        QTest::newRow("name taken") << "name"
                                    << "other"
                                    << "Another big font is named \"other\"."
                                    << "{big:clock:12}"
                                    << "12";
        // The characters already there keep their glyphs and only the colon is new. The dot set in
        // the first glyph shows whether its drawing survived.
        QTest::newRow("characters added") << "chars"
                                          << "12:"
                                          << ""
                                          << "{big:clock:12}"
                                          << "12:";
        QTest::newRow("a character twice") << "chars"
                                           << "121"
                                           << "The character \"1\" is in the list twice."
                                           << "{big:clock:12}"
                                           << "12";
        // The box is left empty, which would take every glyph away from the font.
        QTest::newRow("no character") << "chars"
                                      << ""
                                      << "A big font needs a glyph"
                                      << "{big:clock:12}"
                                      << "12";
    }
    void namesAndCharactersTyped() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        QFETCH(QString, line);
        QFETCH(QString, characters);
        ScreensHarness h;
        core::ScreenProject project = Clock();
        // A mark in the glyph for "1". It is looked for at the end, as neither a rename nor a
        // change of the characters may lose a drawing.
        SetBigDot(project.bigFonts[0].glyphs[0].dots, {2, 2}, 4, 4, true);
        project.bigFonts.push_back({"other", {1, 2}, {{"0", BlankBigDots({1, 2})}}});
        // The escaped braces make this plain text that only looks like a reference, so renaming
        // the font must leave it alone.
        const std::string literal = "\\{big:clock:1\\}";  // the characters, no big text
        project.screens[1].lines = {literal};
        h.openWith(project);
        TfrmBigFonts* fonts = openFonts(h);
        QLineEdit* edit = field == "name" ? fonts->edtBigFontName : fonts->edtBigFontChars;
        edit->setFocus();
        // The old text is deleted by a key press and not just typed over, because one row types
        // nothing at all.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        h.type(edit, typed);
        // Return is what hands in the text; the checks below look at the outcome of that.
        QTest::keyClick(edit, Qt::Key_Return);
        const QString shown = fonts->lblBigFontProblem->text();
        QCOMPARE(fonts->lblBigFontProblem->isVisible(), !problem.isEmpty());
        // The rows give only the start of each message. Every text starts with an empty string, so
        // the case without a problem has to be tested on its own.
        QVERIFY2(problem.isEmpty() ? shown.isEmpty() : shown.startsWith(problem),
                 qPrintable(shown));
        QCOMPARE(QString::fromStdString(h.project()->Project().screens[0].lines[0]), line);
        QCOMPARE(h.project()->Project().screens[1].lines[0], literal);
        QString has;
        // Joins the glyphs' characters in order, so the comparison catches a changed order as well
        // as a missing or added glyph.
        for (const BigGlyph& glyph : h.project()->Project().bigFonts[0].glyphs)
            has += QString::fromStdString(glyph.character);
        QCOMPARE(has, characters);
        QVERIFY(BigDot(h.project()->Project().bigFonts[0].glyphs[0].dots, {2, 2}, 4, 4));
        auto* glyphs = fonts->editor->findChild<QListWidget*>("lstBigGlyphs");
        // Each character used in the rows is a single QChar, so the length of the string is the
        // number of glyphs.
        QCOMPARE(glyphs->count(), static_cast<int>(characters.size()));
        QCOMPARE(glyphs->item(glyphs->count() - 1)->text(), characters.right(1));
        // A refused entry must leave no step behind; only an accepted one marks the project as
        // modified.
        QCOMPARE(h.modified(), problem.isEmpty());
    }

    // Save works from the window itself, as from the Screens window.
    void saveWorksFromTheWindow() {
        ScreensHarness h;
        const QString path = h.path("clock.lcdscreens");
        h.openWith(Clock(), path);
        TfrmBigFonts* fonts = openFonts(h);
        // Straight down the left edge, from the top row to the bottom one, so that row 15 of the
        // saved glyph begins with a set dot.
        drag(fonts->editor->Grid(), {0, 0}, {0, 15});
        QVERIFY(h.modified());
        fonts->activateWindow();
        // A shortcut belongs to the active window. Without the wait, the key could arrive before
        // this window is active and go unheard.
        QVERIFY(QTest::qWaitForWindowActive(fonts));
        QTest::keyClick(fonts->editor->Grid(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!h.modified());
        const core::ScreenProject saved = core::ReadScreenFile(path.toStdString(), 1000);
        // Compares every font in the file with the project's, so the file holds the drawing and
        // not just the font's name.
        QCOMPARE(saved.bigFonts, h.project()->Project().bigFonts);
        QCOMPARE(row(saved.bigFonts[0], 0, 15), QStringLiteral("#........."));
    }

    // Removing the font leaves its big text a problem named beside the screen's text.
    void removingAFontShowsTheProblem() {
        ScreensHarness h;
        h.openWith(Clock());
        TfrmBigFonts* fonts = openFonts(h);
        // The screen "time" still refers to the font after this; removing it does not touch the
        // text.
        h.click(fonts->btnRemoveBigFont);
        QCOMPARE(ScreensHarness::rows(fonts->lstBigFonts), QStringList());
        QVERIFY(!fonts->editor->isEnabled());
        QVERIFY(h.win()->lblProblems->isVisible());
        // The message must name the missing font, so that the user knows which one the text asks
        // for.
        QVERIFY2(h.win()->lblProblems->text().contains("clock"),
                 qPrintable(h.win()->lblProblems->text()));
        // Undo brings the font back, and with it the problem goes away without any edit of the
        // screen.
        h.trigger("mnuEditUndo");
        QCOMPARE(ScreensHarness::rows(fonts->lstBigFonts), QStringList{"clock"});
        QVERIFY(!h.win()->lblProblems->isVisible());
    }

    // The drawing is saved in the file's big fonts, and read back into the window.
    void theFileSavedHoldsTheFont() {
        ScreensHarness h;
        h.openWith(Clock());
        TfrmBigFonts* fonts = openFonts(h);
        // The second glyph is chosen before drawing, so the test also shows that a stroke goes to
        // the selected glyph and not to the first.
        fonts->editor->findChild<QListWidget*>("lstBigGlyphs")->setCurrentRow(1);
        // The full width of the font: ten dots, 0 to 9, in the bottom row.
        drag(fonts->editor->Grid(), {0, 15}, {9, 15});
        h.saveAs(h.path("clock.lcdscreens"));
        QVERIFY(!h.modified());
        const core::ScreenProject saved =
            core::ReadScreenFile(h.path("clock.lcdscreens").toStdString(), 1000);
        QCOMPARE(saved.bigFonts.size(), std::size_t(1));
        QCOMPARE(row(saved.bigFonts[0], 1, 15), QStringLiteral("##########"));
        // The glyph that was not selected must be saved still blank.
        QCOMPARE(row(saved.bigFonts[0], 0, 15), QStringLiteral(".........."));

        // The Big Fonts window stays open through New and Open, so its list has to follow the
        // change of project by itself.
        h.trigger("mnuFileNew");
        QCOMPARE(ScreensHarness::rows(fonts->lstBigFonts), QStringList());
        // The answer has to be in place before Open is triggered, as that asks for a file at once.
        h.prompts.fileAnswers = {h.path("clock.lcdscreens")};
        h.trigger("mnuFileOpen");
        QCOMPARE(ScreensHarness::rows(fonts->lstBigFonts), QStringList{"clock"});
        // Read from the font behind the editor and not from the project, to show that opening a
        // file reaches the window too.
        QCOMPARE(row(h.project()->BigFont()->Font(), 1, 15), QStringLiteral("##########"));
    }
};

CELVORA_PROGRAM_TEST_MAIN(BigFontsWindowTest)
#include "test_big_fonts_window.moc"
