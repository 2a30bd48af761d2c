// The owner of the open documents, without any window: which document is active as windows
// register and go, whom the File commands and the save-changes prompt name, the order of
// the prompts before the program ends, and what a failed or cancelled command leaves.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>

#include "CharDocument.h"
#include "DefinitionFile.h"
#include "DocumentManager.h"
#include "DocumentPrompts.h"
#include "ErrorReport.h"
#include "PatternArt.h"
#include "SetDocument.h"

namespace {

// Answers from a script, and records every question.
class Script : public DocumentPrompts {
public:
    std::deque<int> answers;
    std::deque<std::optional<QString>> files;
    QStringList asked;
    QList<FileChoice> dialogs;

    int Ask(const QString& text, bool) override {
        asked << text;
        if (answers.empty()) return kCancel;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> ChooseOpen(const FileChoice& choice) override { return next(choice); }
    std::optional<QString> ChooseSave(const FileChoice& choice) override { return next(choice); }

private:
    std::optional<QString> next(const FileChoice& choice) {
        dialogs << choice;
        // Copies the text, not the optional: GCC 12 warns falsely on copying optional<QString>.
        if (files.empty()) return std::nullopt;
        const bool cancelled = !files.front().has_value();
        const QString file = cancelled ? QString() : *files.front();
        files.pop_front();
        if (cancelled) return std::nullopt;
        return file;
    }
};

const TCharPattern kArrow = Art({"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#.."});

}  // namespace

class DocumentManagerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QStringList reported_;
    QString path(const char* name) const { return dir_->filePath(QLatin1String(name)); }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        reported_.clear();
        platform::SetErrorReporter([this](const QString& message) { reported_ << message; });
    }
    void cleanup() { platform::SetErrorReporter({}); }

    // A registered document is active until it goes; then the one before it is again.
    void theLastRegisteredIsActiveUntilItGoes() {
        CharDocument base;
        SetDocument set;
        Script script;
        DocumentManager manager(&base, &script, path("recovery"));
        QSignalSpy active(&manager, &DocumentManager::activeChanged);
        QCOMPARE(manager.Active(), &base);
        manager.Add(&set, [] { return true; });
        QCOMPARE(manager.Active(), &set);
        QCOMPARE(manager.Find(SetDocument::kKind), &set);
        manager.SetActive(&base);
        manager.SetActive(&set);
        manager.Remove(&set);
        QCOMPARE(manager.Active(), &base);
        QVERIFY(!manager.Find(SetDocument::kKind));
        manager.Remove(&base);  // the base is always open
        QCOMPARE(manager.Documents(), QList<Document*>{&base});
        QCOMPARE(active.size(), 4);
    }

    // The commands work on the active document and the prompt names it.
    void theFileCommandsWorkOnTheActiveDocument_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Yes saves, then New") << int(DocumentPrompts::kYes) << true << true;
        QTest::newRow("No, then New") << int(DocumentPrompts::kNo) << true << false;
        QTest::newRow("Cancel") << int(DocumentPrompts::kCancel) << false << false;
    }
    void theFileCommandsWorkOnTheActiveDocument() {
        QFETCH(int, answer);
        QFETCH(bool, reset);
        QFETCH(bool, saved);
        CharDocument base;
        base.ToggleDot(0, 0);  // unsaved, but not on show: nothing asks about it
        SetDocument set;
        Script script;
        DocumentManager manager(&base, &script, path("recovery"));
        manager.Add(&set, [] { return true; });
        set.Load(TCharacterSet{}, path("icons.lcdset"));
        set.Slot(3)->ToggleDot(1, 1);
        script.answers = {answer};
        manager.New();
        QCOMPARE(script.asked, QStringList{"Save changes to icons.lcdset?"});
        QVERIFY(script.dialogs.isEmpty());  // a set with a file is saved where it is
        QCOMPARE(QFile::exists(path("icons.lcdset")), saved);
        QCOMPARE(set.IsUntitled(), reset);
        QCOMPARE(set.IsModified(), !reset);
        QVERIFY(base.IsModified());
    }

    // Before the end every open document is asked about, the active one first; a Cancel
    // anywhere stops the end, and what was saved before it stays saved.
    void theEndAsksAboutEveryDocumentTheActiveOneFirst_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<int>("asked");
        QTest::newRow("No to both")
            << QList<int>{DocumentPrompts::kNo, DocumentPrompts::kNo} << true << 2;
        QTest::newRow("Cancel to the set") << QList<int>{DocumentPrompts::kCancel} << false << 1;
        QTest::newRow("No, then Cancel to the character")
            << QList<int>{DocumentPrompts::kNo, DocumentPrompts::kCancel} << false << 2;
    }
    void theEndAsksAboutEveryDocumentTheActiveOneFirst() {
        QFETCH(QList<int>, answers);
        QFETCH(bool, ends);
        QFETCH(int, asked);
        CharDocument base;
        base.ToggleDot(0, 0);
        SetDocument set;
        Script script;
        DocumentManager manager(&base, &script, path("recovery"));
        manager.Add(&set, [] { return true; });
        set.Slot(0)->ToggleDot(0, 0);
        script.answers.assign(answers.begin(), answers.end());
        QCOMPARE(manager.PassAll(), ends);
        const QStringList order{"Save changes to Untitled.lcdset?",
                                "Save changes to Untitled.LCD?"};
        QCOMPARE(script.asked, order.mid(0, asked));
    }

    // Yes to an untitled document opens Save As; its Cancel, or a write that fails, stops
    // the command with the edits kept and still marked.
    void aYesWithoutASaveStopsTheCommand_data() {
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::newRow("Save As cancelled") << std::optional<QString>();
        QTest::newRow("a folder that is not there")
            << std::optional<QString>(QStringLiteral("/nonexistent/folder/a.LCD"));
    }
    void aYesWithoutASaveStopsTheCommand() {
        QFETCH(std::optional<QString>, chosen);
        CharDocument base;
        base.ToggleDot(2, 2);
        Script script;
        DocumentManager manager(&base, &script, path("recovery"));
        script.answers = {DocumentPrompts::kYes};
        script.files = {chosen};
        manager.New();
        QCOMPARE(script.dialogs.size(), 1);
        QCOMPARE(script.dialogs[0].title, QStringLiteral("Save LCD Definition"));
        QCOMPARE(script.dialogs[0].fileName, QStringLiteral("Untitled.LCD"));
        QVERIFY(base.IsModified());
        QVERIFY(base.IsLit(2, 2));
        QCOMPARE(reported_.size(), chosen ? 1 : 0);
    }

    // A file of another kind comes on show in its own window, through the kind's opener; a
    // file that cannot be read changes nothing and opens no window.
    void aFileOfAnotherKindOpensThroughItsOpener() {
        CharDocument base;
        SetDocument set;
        Script script;
        DocumentManager manager(&base, &script, path("recovery"));
        int opened = 0;
        manager.SetOpener(SetDocument::kKind, [&]() -> Document* {
            ++opened;
            manager.Add(&set, [] { return true; });
            return &set;
        });
        QVERIFY(!manager.OpenFile(path("missing.lcdset")));
        QCOMPARE(opened, 0);
        QCOMPARE(reported_.size(), 1);
        TCharacterSet icons;
        icons.patterns[2] = kArrow;
        set.Load(icons, QString());
        manager.Add(&set, [] { return true; });
        script.files = {path("icons.lcdset")};
        QVERIFY(manager.SaveAs());
        manager.Remove(&set);
        set.Reset();
        QVERIFY(manager.OpenFile(path("icons.lcdset")));
        QCOMPARE(opened, 1);
        QCOMPARE(manager.Active(), &set);
        QCOMPARE(set.Value(), icons);
        QCOMPARE(manager.RecentFileList().first(),
                 QFileInfo(path("icons.lcdset")).absoluteFilePath());
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VarnelloInc"));
    QCoreApplication::setApplicationName(QStringLiteral("Pixmora"));
    DocumentManagerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_document_manager.moc"
