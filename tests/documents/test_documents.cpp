// The File commands: the document's name and modified mark, the save-changes prompt,
// Open and Save through the file dialogs, and what reaches the disk.
#include "TestMain.h"
#include "WindowHarness.h"
#include "uLCDmap.h"

namespace {

const QString kFilter = QStringLiteral("LCD Character Definition (*.LCD)|*.LCD");
const QString kFilled = QStringLiteral("Char0 DATA $1F,$1F,$1F,$1F,$1F,$1F,$1F,$1F");
const QString kEmpty = QStringLiteral("Char0 DATA $00,$00,$00,$00,$00,$00,$00,$00");
const QByteArray kZeros(11, '\0');
const QByteArray kFullBytes(11, '\x1F');

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

}  // namespace

class DocumentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void startUpIsUntitledAndUnmodified() {
        WindowHarness h;
        QCOMPARE(h.name(), QStringLiteral("Untitled.LCD"));
        QCOMPARE(h.mark(), QString());
        QVERIFY(!h.saveEnabled());
        QVERIFY(h.find<QAction>("mnuFileSaveAs")->isEnabled());
        QVERIFY(h.prompts.boxes.isEmpty());
    }

    // How each event moves the name, the mark and Save (which always follow each other).
    void documentStateFollowsEachEvent_data() {
        QTest::addColumn<QString>("start");  // fresh, modified, named (a.LCD, modified)
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("errors");
        const QString u = QStringLiteral("Untitled.LCD"), a = QStringLiteral("a.LCD");
        QTest::newRow("cell click") << "fresh"
                                    << "cell" << true << u << 0;
        QTest::newRow("right click on unlit cell") << "fresh"
                                                   << "right cell" << true << u << 0;
        QTest::newRow("middle click") << "fresh"
                                      << "middle cell" << false << u << 0;
        QTest::newRow("Fill") << "fresh"
                              << "fill" << true << u << 0;
        QTest::newRow("Load Character OK") << "fresh"
                                           << "load ok" << true << u << 0;
        QTest::newRow("Load Character Cancel") << "fresh"
                                               << "load cancel" << false << u << 0;
        QTest::newRow("Copy, unmodified") << "fresh"
                                          << "copy" << false << u << 0;
        QTest::newRow("Copy, modified") << "modified"
                                        << "copy" << true << u << 0;
        QTest::newRow("font switch, unmodified") << "fresh"
                                                 << "font" << false << u << 0;
        QTest::newRow("font switch, modified") << "named"
                                               << "font" << true << a << 0;
        QTest::newRow("lead change") << "fresh"
                                     << "lead" << false << u << 0;
        QTest::newRow("follow change, modified") << "modified"
                                                 << "follow" << true << u << 0;
        QTest::newRow("New after No") << "named"
                                      << "new no" << false << u << 0;
        QTest::newRow("New cancelled") << "named"
                                       << "new cancel" << true << a << 0;
        QTest::newRow("Open") << "modified"
                              << "open" << false << "b.LCD" << 0;
        QTest::newRow("Open dialog cancelled") << "named"
                                               << "open cancel" << true << a << 0;
        QTest::newRow("Open of a missing file") << "named"
                                                << "open missing" << true << a << 1;
        QTest::newRow("Save As") << "modified"
                                 << "save as" << false << "c.LCD" << 0;
        QTest::newRow("Save As cancelled") << "named"
                                           << "save as cancel" << true << a << 0;
        QTest::newRow("Save of a named document") << "named"
                                                  << "save" << false << a << 0;
        QTest::newRow("Save into a vanished folder") << "named"
                                                     << "save failing" << true << a << 1;
        QTest::newRow("Save As into a missing folder") << "named"
                                                       << "save as failing" << true << a << 1;
    }
    void documentStateFollowsEachEvent() {
        QFETCH(QString, start);
        QFETCH(QString, event);
        QFETCH(bool, modified);
        QFETCH(QString, name);
        QFETCH(int, errors);
        WindowHarness h;
        const QString folder = h.makeFolder("docs");
        writeBytes(h.path("b.LCD"), kZeros);
        if (start == "named") h.saveAs(folder + "/a.LCD");
        if (start != "fresh") h.trigger("mnuEditFill");
        QCOMPARE(h.mark(), start == "fresh" ? QString() : QStringLiteral("Modified"));

        auto& p = h.prompts;
        if (event == "cell") h.clickCell(4);
        if (event == "right cell") h.clickCell(4, Qt::RightButton);
        if (event == "middle cell") h.clickCell(4, Qt::MiddleButton);
        if (event == "fill") h.trigger("mnuEditFill");
        if (event == "load ok") QVERIFY(h.loadChar(WindowHarness::pressOk));
        if (event == "load cancel") QVERIFY(h.loadChar(WindowHarness::pressCancel));
        if (event == "copy") h.trigger("mnuEditCopy");
        if (event == "font") QTest::mouseClick(h.find<QRadioButton>("rbFont5x10"), Qt::LeftButton);
        if (event == "lead")
            h.find<platform::TUpDown>("updnLead")->Step(platform::UDBtnType::btNext);
        if (event == "follow")
            h.find<platform::TUpDown>("updnFollow")->Step(platform::UDBtnType::btPrev);
        if (event == "new no" || event == "new cancel") {
            p.boxAnswers = {event == "new no" ? platform::IDNO : platform::IDCANCEL};
            h.trigger("mnuFileNew");
        }
        if (event.startsWith("open")) {
            p.boxAnswers = {platform::IDNO};
            if (event == "open") p.fileAnswers = {h.path("b.LCD")};
            if (event == "open cancel") p.fileAnswers = {std::nullopt};
            if (event == "open missing") p.fileAnswers = {h.path("missing.LCD")};
            h.trigger("mnuFileOpen");
        }
        if (event == "save as") h.saveAs(h.path("c.LCD"));
        if (event == "save as cancel") {
            p.fileAnswers = {std::nullopt};
            h.trigger("mnuFileSaveAs");
        }
        if (event == "save as failing") h.saveAs(h.path("nowhere/c.LCD"));
        if (event == "save") h.find<QToolButton>("tbSave")->click();
        if (event == "save failing") {
            QVERIFY(QDir(folder).removeRecursively());
            h.trigger("mnuFileSave");
        }

        QCOMPARE(h.mark(), modified ? QStringLiteral("Modified") : QString());
        QCOMPARE(h.saveEnabled(), modified);
        QCOMPARE(h.name(), name);
        QCOMPARE(h.errors.shown.size(), errors);
    }

    void nothingUnsavedMeansNoQuestion_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("fresh start") << "";
        QTest::newRow("after Copy") << "copy";
        QTest::newRow("after a font switch") << "font";
        QTest::newRow("after Save") << "save";
    }
    void nothingUnsavedMeansNoQuestion() {
        QFETCH(QString, before);
        WindowHarness h;
        if (before == "copy") h.trigger("mnuEditCopy");
        if (before == "font") h.find<QRadioButton>("rbFont5x10")->click();
        if (before == "save") {
            h.trigger("mnuEditFill");
            h.saveAs(h.path("s.LCD"));
        }
        h.trigger("mnuFileNew");
        QVERIFY(h.prompts.boxes.isEmpty());
        QCOMPARE(h.sourceLine().left(15), QStringLiteral("Char0 DATA $00,"));
        QCOMPARE(h.name(), QStringLiteral("Untitled.LCD"));
        QVERIFY(!h.saveEnabled());
        QCOMPARE(h.is5x10(), before == "font");  // New keeps the font mode
    }

    // A modified document a.LCD (saved empty, then filled) meets each guarded command.
    void promptAnswersGuardEachCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        for (const char* command : {"New", "Open", "Load Character", "close", "Exit"}) {
            QTest::addRow("%s, Yes", command) << command << platform::IDYES << true << true;
            QTest::addRow("%s, No", command) << command << platform::IDNO << true << false;
            QTest::addRow("%s, Cancel", command) << command << platform::IDCANCEL << false << false;
        }
    }
    void promptAnswersGuardEachCommand() {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        WindowHarness h;
        if (command == "close" || command == "Exit") h.w->show();
        const QString file = h.path("a.LCD");
        h.saveAs(file);
        h.trigger("mnuEditFill");
        h.prompts.boxAnswers = {answer};
        h.prompts.fileAnswers = {std::nullopt};  // the Open dialog, if it comes, is cancelled

        bool loadShown = false;
        if (command == "New") h.trigger("mnuFileNew");
        if (command == "Open") h.trigger("mnuFileOpen");
        if (command == "Load Character") loadShown = h.loadChar(WindowHarness::pressCancel);
        if (command == "close") h.w->close();
        if (command == "Exit") h.trigger("mnuFileExit");

        QCOMPARE(h.prompts.boxes.size(), 1);
        QCOMPARE(h.prompts.boxes[0].text, QStringLiteral("Save changes to a.LCD?"));
        QCOMPARE(h.prompts.boxes[0].caption, QStringLiteral("Celvora"));
        QCOMPARE(h.prompts.boxes[0].flags, 35);
        QCOMPARE(readBytes(file), saved ? kFullBytes : kZeros);
        QVERIFY(h.prompts.saveDialogs.size() == 1);  // only the first Save As: a.LCD has a name

        if (command == "New") {
            QCOMPARE(h.sourceLine(), goesOn ? kEmpty : kFilled);
            QCOMPARE(h.name(), goesOn ? QStringLiteral("Untitled.LCD") : QStringLiteral("a.LCD"));
        } else {
            QCOMPARE(h.sourceLine(), kFilled);
            QCOMPARE(h.name(), QStringLiteral("a.LCD"));
        }
        if (command == "Open") QCOMPARE(h.prompts.openDialogs.size(), goesOn ? 1 : 0);
        if (command == "Load Character") QCOMPARE(loadShown, goesOn);
        if (command == "close" || command == "Exit") QCOMPARE(h.w->isVisible(), !goesOn);
        const bool stillModified = !saved && !(command == "New" && goesOn);
        QCOMPARE(h.mark(), stillModified ? QStringLiteral("Modified") : QString());
        QCOMPARE(h.errors.shown, QStringList());
    }

    // Yes asks to keep the edits: when no file gets written, the command must not go on.
    void yesWithoutASaveStopsTheCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("untitled");  // true: Save As is cancelled; false: the write fails
        for (const char* command : {"New", "Open", "Load Character", "close"}) {
            QTest::addRow("%s, Save As cancelled", command) << command << true;
            QTest::addRow("%s, write failed", command) << command << false;
        }
    }
    void yesWithoutASaveStopsTheCommand() {
        QFETCH(QString, command);
        QFETCH(bool, untitled);
        WindowHarness h;
        h.w->show();
        const QString folder = h.makeFolder("gone");
        if (!untitled) {
            h.saveAs(folder + "/a.LCD");
            QVERIFY(QDir(folder).removeRecursively());
        }
        h.trigger("mnuEditFill");
        h.prompts.boxAnswers = {platform::IDYES};
        h.prompts.fileAnswers = {std::nullopt, h.path("never.LCD")};
        const auto saveDialogsBefore = h.prompts.saveDialogs.size();

        bool loadShown = false;
        if (command == "New") h.trigger("mnuFileNew");
        if (command == "Open") h.trigger("mnuFileOpen");
        if (command == "Load Character") loadShown = h.loadChar(WindowHarness::pressOk);
        if (command == "close") h.w->close();

        QCOMPARE(h.prompts.boxes.size(), 1);
        QCOMPARE(h.prompts.saveDialogs.size() - saveDialogsBefore, untitled ? 1 : 0);
        QVERIFY(h.prompts.openDialogs.isEmpty());
        QVERIFY(!loadShown);
        QVERIFY(h.w->isVisible());
        QCOMPARE(h.sourceLine(), kFilled);
        QCOMPARE(h.mark(), QStringLiteral("Modified"));
        QVERIFY(h.saveEnabled());
        QCOMPARE(h.name(), untitled ? QStringLiteral("Untitled.LCD") : QStringLiteral("a.LCD"));
        QCOMPARE(h.errors.shown, untitled ? QStringList() : QStringList{"Invalid filename."});
        QVERIFY(!QFile::exists(h.path("never.LCD")));
    }

    void theFileHoldsElevenBytesWithTheFlag_data() {
        QTest::addColumn<bool>("tall");
        QTest::newRow("5 x 7") << false;
        QTest::newRow("5 x 10") << true;
    }
    void theFileHoldsElevenBytesWithTheFlag() {
        QFETCH(bool, tall);
        WindowHarness h;
        if (tall) h.find<QRadioButton>("rbFont5x10")->click();
        QVERIFY(h.loadChar([](TfrmLoadChar& d) {
            WindowHarness::pickCode(d, 231);
            WindowHarness::pressOk(d);
        }));
        h.clickCell(4);  // row 0, leftmost dot: the flag shares byte 0 with it
        const TCharPattern before = h.pattern();
        const QString lineBefore = h.sourceLine();
        h.saveAs(h.path("g.LCD"));

        const platform::FileDialogOptions& o = h.prompts.saveDialogs.at(0);
        QCOMPARE(o.title, QStringLiteral("Save LCD Definition"));
        QCOMPARE(o.fileName, QStringLiteral("Untitled.LCD"));
        QCOMPARE(o.filter, kFilter);
        QCOMPARE(o.defaultExt, QStringLiteral("LCD"));
        QVERIFY(o.overwritePrompt);

        TCharPattern expected = CharRom[231];
        expected[0] ^= 0x10;
        QByteArray onDisk = patternBytes(expected);
        if (tall) onDisk[0] = static_cast<char>(onDisk[0] | 0x80);
        QCOMPARE(readBytes(h.path("g.LCD")), onDisk);
        QCOMPARE(h.pattern(), before);  // the flag is the file's alone
        QCOMPARE(h.sourceLine(), lineBefore);
        QCOMPARE(h.name(), QStringLiteral("g.LCD"));
        QCOMPARE(QDir::currentPath(), QDir(h.dir.path()).canonicalPath());

        h.clickCell(4);  // the next Save writes the same file, with no dialog
        h.trigger("mnuFileSave");
        QCOMPARE(h.prompts.saveDialogs.size(), 1);
        onDisk[0] = static_cast<char>(onDisk[0] ^ 0x10);
        QCOMPARE(readBytes(h.path("g.LCD")), onDisk);
    }

    void saveWritesIntoTheDocumentsFolderWhereverTheDialogsWent() {
        WindowHarness h;
        const QString home = h.makeFolder("Chars"), elsewhere = h.makeFolder("elsewhere");
        writeBytes(home + "/arrow.LCD", bytes({0x04, 0x0E, 0x15, 4, 4, 4, 4, 0, 0, 0, 0}));
        h.prompts.fileAnswers = {home + "/arrow.LCD", elsewhere + "/missing.LCD"};
        h.trigger("mnuFileOpen");
        QCOMPARE(h.name(), QStringLiteral("arrow.LCD"));
        h.trigger("mnuFileOpen");  // fails, but has moved the working directory
        QCOMPARE(h.errors.shown, QStringList{"File not found."});
        QCOMPARE(QDir::currentPath(), QDir(elsewhere).canonicalPath());
        QCOMPARE(h.name(), QStringLiteral("arrow.LCD"));

        h.trigger("mnuEditInvert");
        h.trigger("mnuFileSave");
        QVERIFY(!QFile::exists(elsewhere + "/arrow.LCD"));
        QCOMPARE(readBytes(home + "/arrow.LCD"),
                 bytes({0x1B, 0x11, 0x0A, 0x1B, 0x1B, 0x1B, 0x1B, 0x1F, 0x1F, 0x1F, 0x1F}));
        QCOMPARE(h.mark(), QString());
    }

    void choosingUntitledInSaveAsAsksAgain_data() {
        QTest::addColumn<bool>("thenCancel");
        QTest::newRow("then Cancel") << true;
        QTest::newRow("then another name") << false;
    }
    void choosingUntitledInSaveAsAsksAgain() {
        QFETCH(bool, thenCancel);
        WindowHarness h;
        h.trigger("mnuEditFill");
        h.prompts.fileAnswers = {h.path("Untitled.LCD")};
        if (thenCancel)
            h.prompts.fileAnswers.push_back(std::nullopt);
        else
            h.prompts.fileAnswers.push_back(h.path("b.LCD"));
        h.trigger("mnuFileSaveAs");

        QCOMPARE(h.prompts.saveDialogs.size(), 2);
        QCOMPARE(h.prompts.saveDialogs[1].fileName, QStringLiteral("Untitled.LCD"));
        QVERIFY(!QFile::exists(h.path("Untitled.LCD")));
        QCOMPARE(QFile::exists(h.path("b.LCD")), !thenCancel);
        QCOMPARE(h.name(), thenCancel ? QStringLiteral("Untitled.LCD") : QStringLiteral("b.LCD"));
        QCOMPARE(h.saveEnabled(), thenCancel);
    }

    void openShowsTheFileInItsMode_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("startTall");
        QTest::addColumn<bool>("tall");
        QTest::addColumn<QString>("line");
        QTest::newRow("$9F: 5 x 10, row 0 = $1F")
            << bytes({0x9F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A}) << false << true
            << "Char0 DATA $1F,$01,$02,$03,$04,$05,$06,$07,$08,$09,$0A";
        QTest::newRow("$7F: 5 x 7, bits 5 and 6 kept")
            << bytes({0x7F, 0, 0, 0, 0, 0, 0, 0x1F, 0x11, 0x11, 0x11}) << true << false
            << "Char0 DATA $7F,$00,$00,$00,$00,$00,$00,$1F";
        QTest::newRow("12 bytes: the first 11")
            << bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A, 0x0B, 0xFF}) << false << false
            << "Char0 DATA $01,$02,$03,$04,$05,$06,$07,$08";
        QTest::newRow("$E4 row kept whole")
            << bytes({0, 0xE4, 0, 0, 0, 0, 0, 0, 0, 0, 0}) << false << false
            << "Char0 DATA $00,$E4,$00,$00,$00,$00,$00,$00";
    }
    void openShowsTheFileInItsMode() {
        QFETCH(QByteArray, file);
        QFETCH(bool, startTall);
        QFETCH(bool, tall);
        QFETCH(QString, line);
        WindowHarness h;
        if (startTall) h.find<QRadioButton>("rbFont5x10")->click();
        const QString folder = h.makeFolder("in");
        writeBytes(folder + "/x.LCD", file);
        h.prompts.fileAnswers = {folder + "/x.LCD"};
        h.trigger("mnuFileOpen");

        const platform::FileDialogOptions& o = h.prompts.openDialogs.at(0);
        QCOMPARE(o.title, QStringLiteral("Open LCD Definition"));
        QCOMPARE(o.fileName, QStringLiteral("*.LCD"));
        QCOMPARE(o.filter, kFilter);
        QVERIFY(h.errors.shown.isEmpty());
        QCOMPARE(h.is5x10(), tall);
        QCOMPARE(h.find<QRadioButton>("rbFontNorm")->isChecked(), !tall);
        QCOMPARE(h.sourceLine(), line);
        QCOMPARE(h.name(), QStringLiteral("x.LCD"));
        QCOMPARE(h.mark(), QString());
        QVERIFY(!h.saveEnabled());
        QCOMPARE(QDir::currentPath(), QDir(folder).canonicalPath());

        TCharPattern expected{};
        for (int i = 0; i < 11; ++i) expected[i] = static_cast<std::uint8_t>(file[i]);
        expected[0] &= 0x7F;
        QCOMPARE(h.pattern(), expected);
        for (int row = 0; row < 11; ++row) {
            QCOMPARE(
                h.rowLabel(row)->text(),
                QStringLiteral("$%1").arg(int{expected[row]}, 2, 16, QLatin1Char('0')).toUpper());
            for (int bit = 0; bit < 5; ++bit) {
                auto* cell = h.find<platform::TShape>(
                    QByteArray("Shape" + QByteArray::number(5 * row + bit + 1)).constData());
                QCOMPARE(cell->BrushColor() == QColor(Qt::black), bool(expected[row] >> bit & 1));
                QCOMPARE(!cell->isHidden(), row < 8 || tall);
            }
        }
    }

    void aFailedOpenChangesNothing_data() {
        QTest::addColumn<QByteArray>("file");  // empty name: no file at all
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << QByteArray() << "File not found.";
        QTest::newRow("empty") << QByteArray("") << "Read beyond end of file.";
        QTest::newRow("10 bytes") << QByteArray(10, '\x1F') << "Read beyond end of file.";
    }
    void aFailedOpenChangesNothing() {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        WindowHarness h;
        writeBytes(h.path("tall.LCD"), bytes({0x84, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
        h.prompts.fileAnswers = {h.path("tall.LCD")};
        h.trigger("mnuFileOpen");
        h.clickCell(0);
        const TCharPattern before = h.pattern();
        const QString lineBefore = h.sourceLine();

        if (!file.isNull()) writeBytes(h.path("bad.LCD"), file);
        h.prompts.boxAnswers = {platform::IDNO};
        h.prompts.fileAnswers = {h.path("bad.LCD")};
        h.trigger("mnuFileOpen");

        QCOMPARE(h.errors.shown, QStringList{error});
        QCOMPARE(h.pattern(), before);
        QCOMPARE(h.sourceLine(), lineBefore);
        QVERIFY(h.is5x10());
        QCOMPARE(h.name(), QStringLiteral("tall.LCD"));
        QCOMPARE(h.mark(), QStringLiteral("Modified"));
        QVERIFY(h.saveEnabled());
    }

    void cancellingOpenAfterNoKeepsTheEdits() {
        WindowHarness h;
        h.trigger("mnuEditFill");
        h.prompts.boxAnswers = {platform::IDNO};
        h.prompts.fileAnswers = {std::nullopt};
        h.find<QToolButton>("tbOpen")->click();
        QCOMPARE(h.prompts.openDialogs.size(), 1);
        QCOMPARE(h.sourceLine(), kFilled);
        QCOMPARE(h.mark(), QStringLiteral("Modified"));
    }

    void newResetsToAnEmptyUntitledCharacter() {
        WindowHarness h;
        h.find<QRadioButton>("rbFont5x10")->click();
        h.saveAs(h.path("n.LCD"));
        h.trigger("mnuEditFill");
        h.prompts.boxAnswers = {platform::IDNO};
        h.find<QToolButton>("tbNew")->click();
        QCOMPARE(h.pattern(), TCharPattern{});
        QCOMPARE(h.sourceLine(),
                 QStringLiteral("Char0 DATA $00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00"));
        QCOMPARE(h.name(), QStringLiteral("Untitled.LCD"));
        QVERIFY(!h.saveEnabled());
        QVERIFY(h.is5x10());
        h.trigger("mnuEditFill");  // untitled again: Save asks for a name
        h.prompts.fileAnswers = {std::nullopt};
        h.trigger("mnuFileSave");
        QCOMPARE(h.prompts.saveDialogs.size(), 2);
        QCOMPARE(readBytes(h.path("n.LCD")), bytes({0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
};

CELVORA_PROGRAM_TEST_MAIN(DocumentsTest)

#include "test_documents.moc"
