// Which help file the Contents command opens: the program's own, in its data folder, before
// a file of that name in the working directory; one viewer per file; Close All closes all.
#include <QTemporaryDir>
#include <QtTest>

#include "DataFolder.h"
#include "ErrorCapture.h"
#include "HelpFixture.h"
#include "uHtmlHelpAPI.h"

using namespace helptest;

namespace {

QString Canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

QString OpenFile() {
    const auto viewers = OpenViewers();
    return viewers.size() == 1 ? Canonical(viewers.front()->windowFilePath()) : QString();
}

}  // namespace

class HelpLookupTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir shipped_, working_, empty_;
    QString initialDirectory_;

    QString copyInto(const QTemporaryDir& dir, const QString& name = QStringLiteral("QORDA.chm")) {
        const QString path = QDir(dir.path()).filePath(name);
        QFile::remove(path);
        return QFile::copy(BuiltHelpFile(), path) ? Canonical(path) : QString();
    }

private slots:
    void initTestCase() {
        QVERIFY(shipped_.isValid() && working_.isValid() && empty_.isValid());
        initialDirectory_ = QDir::currentPath();
    }
    void init() {
        QFile::remove(QDir(shipped_.path()).filePath(QStringLiteral("QORDA.chm")));
        QFile::remove(QDir(working_.path()).filePath(QStringLiteral("QORDA.chm")));
        platform::SetDataFolder(shipped_.path());
        QDir::setCurrent(working_.path());
    }
    void cleanup() {
        CloseAll();
        platform::SetDataFolder({});
        QDir::setCurrent(initialDirectory_);
    }

    void programsOwnFileWinsOverOneInTheWorkingDirectory() {
        const QString own = copyInto(shipped_);
        QVERIFY(!copyInto(working_).isEmpty());
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        QCOMPARE(OpenFile(), own);
    }

    void workingDirectoryServesWhenTheProgramHasNoFile() {
        const QString planted = copyInto(working_);
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        QCOMPARE(OpenFile(), planted);
    }

    void ownFileStillFoundAfterTheWorkingDirectoryMoved() {
        const QString own = copyInto(shipped_);
        QDir::setCurrent(empty_.path());  // as a file dialog leaves it
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        QCOMPARE(OpenFile(), own);
    }

    void noFileAnywhereSaysWhereItWasLookedFor() {
        ErrorCapture errors;
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        QVERIFY(OpenViewers().isEmpty());
        QCOMPARE(errors.shown.size(), 1);
        QVERIFY2(errors.shown.front().contains(shipped_.path()) &&
                     errors.shown.front().contains(working_.path()),
                 qPrintable(errors.shown.front()));
    }

    void nameWithAFolderIsTakenAsItIs() {
        copyInto(shipped_);
        const QString other = copyInto(working_, QStringLiteral("other.chm"));
        ShowHelpContents(other);
        QCOMPARE(OpenFile(), other);
        CloseAll();
        ShowHelpContents(QStringLiteral("./other.chm"));
        QCOMPARE(OpenFile(), other);
    }

    void secondContentsCommandRaisesTheOpenViewer() {
        copyInto(shipped_);
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        const auto first = OpenViewers();
        QCOMPARE(first.size(), 1);
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        QCOMPARE(OpenViewers(), first);
    }

    void viewerClosedByTheUserOpensAgain() {
        copyInto(shipped_);
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        QCOMPARE(OpenViewers().size(), 1);
        OpenViewers().front()->close();
        QVERIFY(OpenViewers().isEmpty());
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        QCOMPARE(OpenViewers().size(), 1);
    }

    void closeAllHelpClosesEveryViewer() {
        copyInto(shipped_);
        const QString other = copyInto(working_, QStringLiteral("other.chm"));
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        ShowHelpContents(other);
        QCOMPARE(OpenViewers().size(), 2);
        CloseAllHelp();
        QVERIFY(OpenViewers().isEmpty());
        CloseAllHelp();  // with nothing open
        QVERIFY(OpenViewers().isEmpty());
    }

    void dataFolderIsBesideTheProgramOrInItsShareFolder() {
        platform::SetDataFolder({});
        QCOMPARE(platform::DataFolder(), QCoreApplication::applicationDirPath());

        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        const QString bin = QDir(prefix.path()).filePath(QStringLiteral("bin"));
        QCOMPARE(platform::DataFolderOf(bin), bin);
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/celvora")));
        QCOMPARE(platform::DataFolderOf(bin),
                 QDir(prefix.path()).filePath(QStringLiteral("share/celvora")));
    }
};

QTEST_MAIN(HelpLookupTest)
#include "test_help_lookup.moc"
