// The File menu's recent files and the file dialogs' folders: the last four files opened or
// saved, newest first, "&1" to "&4", kept in the settings store for the next run; a file
// that is gone is reported and dropped; a set opens in the Character Set window. Each file
// dialog starts where it was last confirmed, the first time in the user's documents folder.
#include <QMenu>
#include <QStandardPaths>

#include "DefinitionFile.h"
#include "DocumentManager.h"
#include "SetFile.h"
#include "SetHarness.h"
#include "TestMain.h"

namespace {

const TCharPattern kArrow = Art({"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#.."});

void WriteCharacter(const QString& path, const TCharPattern& pattern) {
    WriteDefinitionFile(path.toStdString(), pattern, FontMode::Font5x7);
}

// What the File menu shows between the first separator and Exit, as the user sees it.
QStringList RecentItems(const WindowHarness& h) {
    auto* menu = h.find<QMenu>("mnuFile");
    emit menu->aboutToShow();
    QStringList shown;
    bool separated = false;
    for (const QAction* item : menu->actions()) {
        if (item->objectName().startsWith(QLatin1String("mnuFileRecent"))) shown << item->text();
        separated = separated || item->objectName() == QLatin1String("mnuFileSep2");
    }
    if (separated != !shown.isEmpty())
        qFatal("the separator after the recent files disagrees with them");
    if (!shown.isEmpty() && menu->actions().at(menu->actions().size() - 2)->objectName() !=
                                QLatin1String("mnuFileSep2"))
        qFatal("the recent files are not just before Exit");
    return shown;
}

void ClearStore(const QString& key, const QStringList& names) {
    platform::TRegistry registry;
    if (registry.OpenKey(key, false))
        for (const QString& name : names) registry.DeleteValue(name);
}

}  // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // Every test starts as a first run.
    void init() {
        ClearStore(settings::kRecentKey, {"File1", "File2", "File3", "File4"});
        ClearStore(settings::kFoldersKey, {"Open LCD Definition", "Save LCD Definition",
                                           "Open LCD Character Set", "Save LCD Character Set"});
    }

    void theLastFourOpenedOrSavedAreListedNewestFirst() {
        SetHarness h;
        QCOMPARE(RecentItems(h), QStringList());
        for (const char* name : {"a.LCD", "b.LCD", "c.LCD"}) h.saveAs(h.path(name));
        QCOMPARE(RecentItems(h), (QStringList{"&1 c.LCD", "&2 b.LCD", "&3 a.LCD"}));
        // Opened again: it moves to the top, once.
        h.prompts.fileAnswers = {h.path("a.LCD")};
        h.trigger("mnuFileOpen");
        QCOMPARE(RecentItems(h), (QStringList{"&1 a.LCD", "&2 c.LCD", "&3 b.LCD"}));
        h.saveAs(h.path("d&e.LCD"));  // an ampersand is shown, not taken for a mnemonic
        h.saveAs(h.path("f.LCD"));
        QCOMPARE(RecentItems(h), (QStringList{"&1 f.LCD", "&2 d&&e.LCD", "&3 a.LCD", "&4 c.LCD"}));
        auto* first = h.find<QAction>("mnuFileRecent1");
        QCOMPARE(first->statusTip(), h.path("f.LCD"));
        // A set saved from its window joins the same list.
        h.openWith(NumberedSet());
        h.saveAs(h.path("battery.lcdset"));
        QCOMPARE(RecentItems(h).first(), QStringLiteral("&1 battery.lcdset"));
        // The next run finds them.
        QVERIFY(h.closeSet());
        SetHarness next;
        QCOMPARE(RecentItems(next),
                 (QStringList{"&1 battery.lcdset", "&2 f.LCD", "&3 d&&e.LCD", "&4 a.LCD"}));
    }

    // A recent item opens its file as Open does: after the prompt, and a Cancel keeps all.
    void anItemOpensItsFileAfterThePrompt_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("No") << int(platform::IDNO) << true;
        QTest::newRow("Cancel") << int(platform::IDCANCEL) << false;
    }
    void anItemOpensItsFileAfterThePrompt() {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        SetHarness h;
        WriteCharacter(h.path("arrow.LCD"), kArrow);
        h.prompts.fileAnswers = {h.path("arrow.LCD")};
        h.trigger("mnuFileOpen");
        h.trigger("mnuFileNew");
        h.clickCell(0);
        QVERIFY(h.modified());
        RecentItems(h);
        h.prompts.boxAnswers = {answer};
        h.trigger("mnuFileRecent1");
        QCOMPARE(h.prompts.boxes.size(), 1);
        QCOMPARE(h.prompts.boxes[0].text, QStringLiteral("Save changes to Untitled.LCD?"));
        QCOMPARE(h.name(), opened ? QStringLiteral("arrow.LCD") : QStringLiteral("Untitled.LCD"));
        QCOMPARE(h.pattern() == kArrow, opened);
        QCOMPARE(h.modified(), !opened);
    }

    // A set file comes up in the Character Set window, whatever was on show.
    void aSetOpensInTheCharacterSetWindow() {
        SetHarness h;
        TCharacterSet set = NumberedSet();
        const std::string text = core::EncodeSetFile(set, "icons.lcdset");
        writeBytes(h.path("icons.lcdset"), QByteArray::fromStdString(text));
        h.openWith(NumberedSet(FontMode::Font5x10));
        h.prompts.fileAnswers = {h.path("icons.lcdset")};
        h.trigger("mnuFileOpen");
        QVERIFY(h.closeSet());
        QVERIFY(!h.set());
        RecentItems(h);
        h.trigger("mnuFileRecent1");
        QVERIFY(h.set());
        QVERIFY(h.win()->isVisible());
        QCOMPARE(h.set()->Value(), set);
        QCOMPARE(h.name(), QStringLiteral("icons.lcdset [0]"));
        QVERIFY(!h.modified());
    }

    // Gone since: the read's own message, the item leaves the list, nothing else changes.
    void aFileThatIsGoneIsReportedAndDropped() {
        SetHarness h;
        for (const char* name : {"gone.LCD", "kept.LCD"}) {
            WriteCharacter(h.path(name), kArrow);
            h.prompts.fileAnswers = {h.path(name)};
            h.trigger("mnuFileOpen");
        }
        QVERIFY(QFile::remove(h.path("gone.LCD")));
        h.clickCell(0);
        QCOMPARE(RecentItems(h), (QStringList{"&1 kept.LCD", "&2 gone.LCD"}));
        h.trigger("mnuFileRecent2");
        QCOMPARE(h.errors.shown.size(), 1);
        QVERIFY2(h.errors.shown[0].contains(QLatin1String("not found")),
                 qPrintable(h.errors.shown[0]));
        QVERIFY(h.prompts.boxes.isEmpty());  // nothing asked for a file that cannot be read
        QCOMPARE(RecentItems(h), QStringList{"&1 kept.LCD"});
        QCOMPARE(h.name(), QStringLiteral("kept.LCD"));
        QVERIFY(h.modified());
    }

    // The first time in the documents folder (the home folder without one), never where the
    // program runs from; then where each dialog was last confirmed, each on its own.
    void eachDialogStartsWhereItWasLastConfirmed() {
        SetHarness h;
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        h.prompts.fileAnswers = {std::nullopt};
        h.trigger("mnuFileOpen");
        QCOMPARE(h.prompts.openDialogs.last().folder, documents);
        QVERIFY(h.prompts.openDialogs.last().folder != QCoreApplication::applicationDirPath());

        const QString chars = h.makeFolder(QStringLiteral("chars"));
        const QString sets = h.makeFolder(QStringLiteral("sets"));
        WriteCharacter(chars + "/arrow.LCD", kArrow);
        h.prompts.fileAnswers = {chars + "/arrow.LCD"};
        h.trigger("mnuFileOpen");
        h.openWith(NumberedSet());
        h.saveAs(sets + "/icons.lcdset");
        QVERIFY(h.closeSet());

        SetHarness next;  // a later run
        next.prompts.fileAnswers = {std::nullopt};
        next.trigger("mnuFileOpen");
        QCOMPARE(next.prompts.openDialogs.last().folder, chars);
        next.open();
        next.prompts.fileAnswers = {std::nullopt};
        next.trigger("mnuFileOpen");
        QCOMPARE(next.prompts.openDialogs.last().title, QStringLiteral("Open LCD Character Set"));
        QCOMPARE(next.prompts.openDialogs.last().folder, documents);
        next.prompts.fileAnswers = {std::nullopt};
        next.trigger("mnuFileSaveAs");
        QCOMPARE(next.prompts.saveDialogs.last().folder, sets);
        QVERIFY(next.closeSet());
        QVERIFY(QDir(sets).removeRecursively());  // gone: the documents folder again
        next.prompts.fileAnswers = {std::nullopt};
        next.open();
        next.trigger("mnuFileSaveAs");
        QCOMPARE(next.prompts.saveDialogs.last().folder, documents);
    }
};

CELVORA_PROGRAM_TEST_MAIN(RecentFilesTest)

#include "test_recent_files.moc"
