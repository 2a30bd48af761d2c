/*
 * Supplies a table of builder functions that a test's data function adds by calling AddRows. Each
 * row holds only a function; the test fetches it from the column "build" and calls it with its own
 * SetHarness and an empty list, and gets back the widget to read. Builders bring the harness into
 * the state they need, by clicks, menu commands or loaded projects, so rows should not share one.
 * Windows made on the spot are handed to the list through Keep, and the list must live as long as
 * the widget is read.
 */
#pragma once
// Every window of the program, built in a running program, as the rows of a data-driven
// test that reads each one (the accessibility audit, the contrast of its texts). A new
// window gets a row here, and every such test reads it.
#include <QMessageBox>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "ErrorBox.h"
#include "ExportCodeDialog.h"
#include "HelpFixture.h"
#include "Prompts.h"
#include "ScreensDocument.h"
#include "SetHarness.h"
#include "WhichRomDialog.h"
#include "uAboutBox.h"
#include "uBigFonts.h"
#include "uCharacterRom.h"
#include "uScreens.h"
#include "uTipoftheDay.h"

// Builds the window to read, in a running program; owned keeps what the program does not own.
using WindowBuilder =
    std::function<QWidget*(SetHarness& h, std::vector<std::unique_ptr<QWidget>>& owned)>;
// Lets a QTest column hold the function type. The macro has to stand at global scope, so it comes
// before the namespace.
Q_DECLARE_METATYPE(WindowBuilder)

namespace everywindow {

// Moves the window into the list and returns a plain pointer to it. The pointer stays good when
// the list grows, since only the owning pointers move. A window whose parent is h.w must be
// destroyed before h.w, or both would delete it.
template <typename T>
QWidget* Keep(std::vector<std::unique_ptr<QWidget>>& owned, std::unique_ptr<T> window) {
    owned.push_back(std::move(window));
    return owned.back().get();
}

// Adds the column "build" and a row per window.
inline void AddRows() {
    QTest::addColumn<WindowBuilder>("build");
    using Owned = std::vector<std::unique_ptr<QWidget>>;
    QTest::newRow("main window") << WindowBuilder([](SetHarness& h, Owned&) { return h.w; });
    QTest::newRow("main window, modified") << WindowBuilder([](SetHarness& h, Owned&) {
        h.clickCell(12);
        return h.w;
    });
    QTest::newRow("main window, 5 x 10 mode") << WindowBuilder([](SetHarness& h, Owned&) {
        h.setMode5x10(true);
        return h.w;
    });
    // Opens the set but returns the main window, to read its state beside an open set; the
    // "Character Set" row makes the same call and returns what it opens.
    QTest::newRow("main window with a set") << WindowBuilder([](SetHarness& h, Owned&) {
        h.open();
        return h.w;
    });
    // The program owns this window and the next two, so nothing is added to the list.
    QTest::newRow("Load Character")
        << WindowBuilder([](SetHarness& h, Owned&) -> QWidget* { return h.program.frmLoadChar(); });
    QTest::newRow("Tip of the Day") << WindowBuilder(
        [](SetHarness& h, Owned&) -> QWidget* { return h.program.frmTipOfTheDay(); });
    QTest::newRow("About") << WindowBuilder(
        [](SetHarness& h, Owned&) -> QWidget* { return h.program.frmAbout(); });
    QTest::newRow("help viewer") << WindowBuilder([](SetHarness&, Owned&) -> QWidget* {
        return platform::HelpViewer::Create(helptest::BuiltHelpFile());
    });
    // The box is built and handed back as an object, not run for an answer, so the test can read
    // it without a modal loop.
    QTest::newRow("save prompt") << WindowBuilder([](SetHarness& h, Owned& owned) {
        return Keep(owned,
                    platform::MakeMessageBox(h.w, QStringLiteral("Save changes to Untitled.LCD?"),
                                             QStringLiteral("Celvora"),
                                             platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION));
    });
    QTest::newRow("recovery prompt") << WindowBuilder([](SetHarness& h, Owned& owned) {
        return Keep(owned,
                    platform::MakeMessageBox(h.w, QStringLiteral("Restore the unsaved character?"),
                                             QStringLiteral("Celvora"),
                                             platform::MB_YESNO | platform::MB_ICONQUESTION));
    });
    QTest::newRow("error box") << WindowBuilder([](SetHarness& h, Owned& owned) {
        return Keep(owned, platform::MakeErrorBox(QStringLiteral("File not found."), h.w));
    });
    QTest::newRow("Character Set")
        << WindowBuilder([](SetHarness& h, Owned&) -> QWidget* { return h.open(); });
    QTest::newRow("Export Code") << WindowBuilder([](SetHarness& h, Owned& owned) {
        return Keep(owned, std::make_unique<ExportCodeDialog>(
                               NumberedSet(), QStringLiteral("battery.lcdset"), h.w));
    });
    // The command comes first, because the window is asked for its document right after it. The
    // first line uses the added glyph both by name and by its letter; {flag} names none that is
    // added here.
    QTest::newRow("Screens") << WindowBuilder([](SetHarness& h, Owned&) -> QWidget* {
        h.trigger("mnuEditScreens");
        core::ScreenProject project = ScreensDocument::NewProject();
        project.glyphs.push_back({"battery", U'ą', TCharPattern{0x0E, 0x1B, 0x11, 0x1F}});
        project.screens[0].lines = {"Batt:{battery} ą", "{flag}"};  // a problem on show
        h.w->ScreensWindow()->Document()->Load(project, QString());
        return h.w->ScreensWindow();
    });
    QTest::newRow("Big Fonts") << WindowBuilder([](SetHarness& h, Owned&) -> QWidget* {
        h.trigger("mnuEditScreens");
        core::ScreenProject project = ScreensDocument::NewProject();
        // The font and the dots of its only glyph "1" are both given the size 2 by 2. The text
        // "12" then finds its 1 but no 2.
        project.bigFonts.push_back({"clock", {2, 2}, {{"1", BlankBigDots({2, 2})}}});
        project.screens[0].lines = {"{big:clock:12}"};  // a glyph the font lacks
        TfrmScreens* screens = h.w->ScreensWindow();
        // Loaded before the Big Fonts window opens, so that the document already has the font by
        // then.
        screens->Document()->Load(project, QString());
        screens->OpenBigFonts();
        return screens->BigFontsWindow();
    });
    QTest::newRow("Character ROM") << WindowBuilder([](SetHarness& h, Owned&) -> QWidget* {
        h.trigger("mnuEditCharRom");
        return h.w->CharacterRomWindow();
    });
    QTest::newRow("Which ROM?") << WindowBuilder([](SetHarness& h, Owned& owned) {
        return Keep(owned, std::make_unique<WhichRomDialog>(h.w));
    });
    QTest::newRow("Which ROM?, answered") << WindowBuilder([](SetHarness& h, Owned& owned) {
        auto dialog = std::make_unique<WhichRomDialog>(h.w);
        // click() runs the button's handlers before it returns, even while the dialog is hidden,
        // so both answers are in when the dialog is moved into the list.
        dialog->btnNone->click();
        dialog->btnNone->click();
        return Keep(owned, std::move(dialog));
    });
}

}  // namespace everywindow
