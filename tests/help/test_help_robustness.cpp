// A help file is outside input: missing, cut short, garbage or damaged on purpose, it must
// leave the program running, with no message of ours and no help window.
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "ChmFile.h"
#include "DataFolder.h"
#include "ErrorCapture.h"
#include "HelpFixture.h"
#include "HelpSitemap.h"
#include "uHtmlHelpAPI.h"

using namespace helptest;
using platform::ChmFile;

namespace {

void PutU32(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
}
void PutU64(QByteArray& bytes, qsizetype at, quint64 value) {
    PutU32(bytes, at, quint32(value));
    PutU32(bytes, at + 4, quint32(value >> 32));
}
quint64 GetU64(const QByteArray& bytes, qsizetype at) {
    quint64 value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | uchar(bytes[at + i]);
    return value;
}

// Where chmlib's own lister says an uncompressed object starts, as an offset in the file.
qsizetype ObjectOffset(const QByteArray& file, const QString& name) {
    QProcess list;
    list.start(QStringLiteral("enum_chmLib"), {BuiltHelpFile()});
    if (!list.waitForFinished(20000)) return -1;
    const QRegularExpression line(QStringLiteral("^\\s*0\\s+(\\d+)\\s+\\d+\\s+.*\\t") +
                                  QRegularExpression::escape(name) + QStringLiteral("$"));
    for (const QString& text : QString::fromUtf8(list.readAllStandardOutput()).split('\n')) {
        const auto match = line.match(text);
        if (match.hasMatch()) return qsizetype(GetU64(file, 0x58)) + match.captured(1).toLongLong();
    }
    return -1;
}

const QString kControlData = QStringLiteral("::DataSpace/Storage/MSCompressed/ControlData");
const QString kResetTable = QStringLiteral(
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable");

// Directory layout of the built file, from the published header layout.
qsizetype DirectoryOffset(const QByteArray& file) {
    return qsizetype(GetU64(file, 0x48));
}
qsizetype FirstChunk(const QByteArray& file) {
    return DirectoryOffset(file) + 0x54;
}

// Reads everything the viewer would read; a damaged file must not crash or hang here.
// True when the file opened at all.
bool ReadEverything(const QString& path) {
    const auto file = ChmFile::Open(path);
    if (!file) return false;
    for (const QString& object : file->Objects()) (void)file->Read(object);
    if (const auto contents = file->Read(file->ContentsFile()))
        (void)platform::ParseSitemap(QString::fromLatin1(*contents));
    return true;
}

bool MessageBoxOnShow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) return true;
    return false;
}

}  // namespace

class HelpRobustnessTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dataFolder_;
    QByteArray built_;

    QString plant(const QByteArray& bytes) {
        const QString path = QDir(dataFolder_.path()).filePath(QStringLiteral("QORDA.chm"));
        return WriteFile(path, bytes) ? path : QString();
    }

private slots:
    void initTestCase() {
        built_ = BuiltHelpBytes();
        QVERIFY(built_.size() > 4096);
        QVERIFY(dataFolder_.isValid());
        platform::SetDataFolder(dataFolder_.path());
    }
    void cleanup() { CloseAll(); }
    void cleanupTestCase() { platform::SetDataFolder({}); }

    void theBuiltFileItselfOpens() {
        QVERIFY(!plant(built_).isEmpty());
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        QCOMPARE(OpenViewers().size(), 1);
    }

    // A missing file is named, with where it was looked for; nothing else happens.
    void missingFileIsNamedWithWhereItWasLookedFor() {
        QFile::remove(QDir(dataFolder_.path()).filePath(QStringLiteral("QORDA.chm")));
        ErrorCapture errors;
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        ShowHelpContents(QStringLiteral("no-such-folder/QORDA.chm"));
        QVERIFY(OpenViewers().isEmpty());
        QCOMPARE(
            errors.shown,
            (QStringList{QStringLiteral("The help file QORDA.chm is missing; it was looked for "
                                        "as %1 and as %2.")
                             .arg(QDir(dataFolder_.path()).filePath(QStringLiteral("QORDA.chm")),
                                  QDir::current().filePath(QStringLiteral("QORDA.chm"))),
                         QStringLiteral("The help file no-such-folder/QORDA.chm is missing; it "
                                        "was looked for as no-such-folder/QORDA.chm.")}));
        QVERIFY(!MessageBoxOnShow());
    }

    void damagedFileIsNamed_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray file = BuiltHelpBytes();
        const qsizetype chunk = FirstChunk(file);
        QTest::newRow("empty") << QByteArray();
        for (qsizetype cut : {qsizetype(10), qsizetype(0x60), DirectoryOffset(file) + 0x54,
                              chunk + 0x800, file.size() / 2, file.size() - 1})
            QTest::newRow(qPrintable(QStringLiteral("cut at %1").arg(cut))) << file.left(cut);

        QRandomGenerator random(20240611);
        QByteArray noise(8192, Qt::Uninitialized);
        for (char& c : noise) c = char(random.bounded(256));
        QTest::newRow("noise") << noise;
        QTest::newRow("ITSF then noise") << QByteArray("ITSF") + noise;
        QTest::newRow("header then noise") << file.left(chunk) + noise;
        QTest::newRow("a page, not a .chm") << QByteArray("<html><body>QORDA</body></html>");

        QByteArray damaged = file;
        PutU32(damaged, chunk + 0x10, 0);  // the listing chunk names itself as the next one
        QTest::newRow("listing chain runs in a circle") << damaged;
        damaged = file;
        PutU32(damaged, DirectoryOffset(file) + 0x20, 7);
        QTest::newRow("first listing chunk out of range") << damaged;
        damaged = file;
        PutU32(damaged, DirectoryOffset(file) + 0x2C, 0x00FFFFFF);
        QTest::newRow("huge chunk count") << damaged;
        damaged = file;
        PutU32(damaged, DirectoryOffset(file) + 0x10, 0);
        QTest::newRow("chunk size zero") << damaged;
        damaged = file;
        PutU32(damaged, chunk + 4, 0x10000);
        QTest::newRow("free space beyond the chunk") << damaged;
        damaged = file;
        damaged[chunk + 0x14] = char(0xFF);  // first entry's name length never ends
        damaged[chunk + 0x15] = char(0xFF);
        damaged[chunk + 0x16] = char(0x7F);
        QTest::newRow("entry name longer than the chunk") << damaged;

        const qsizetype control = ObjectOffset(file, kControlData);
        const qsizetype reset = ObjectOffset(file, kResetTable);
        QVERIFY(control > 0 && file.mid(control + 4, 4) == "LZXC");
        QVERIFY(reset > 0);
        damaged = file;
        PutU32(damaged, control + 0x10, 0);
        QTest::newRow("window size zero") << damaged;
        damaged = file;
        PutU32(damaged, control + 0x10, 128);  // 4 MiB after scaling: beyond LZX
        QTest::newRow("window too large") << damaged;
        damaged = file;
        PutU32(damaged, control + 0x0C, 0);
        QTest::newRow("reset interval zero") << damaged;
        damaged = file;
        PutU64(damaged, reset + 0x20, 0);
        QTest::newRow("block size zero") << damaged;
        damaged = file;
        PutU32(damaged, reset + 4, 0x7FFFFFFF);
        QTest::newRow("block count beyond the table") << damaged;
        damaged = file;
        PutU64(damaged, reset + 0x18, GetU64(file, reset + 0x18) + 100000);
        QTest::newRow("compressed block larger than its buffer") << damaged;
        damaged = file;
        PutU64(damaged, reset + 0x10, quint64(1) << 40);
        QTest::newRow("uncompressed length beyond the blocks") << damaged;
    }
    void damagedFileIsNamed() {
        QFETCH(QByteArray, bytes);
        const QString path = plant(bytes);
        QVERIFY(!path.isEmpty());
        ErrorCapture errors;
        ShowHelpContents(QStringLiteral("QORDA.chm"));
        QVERIFY(OpenViewers().isEmpty());
        QCOMPARE(errors.shown,
                 QStringList{
                     QStringLiteral("The help file %1 is damaged and cannot be shown.").arg(path)});
        QVERIFY(!MessageBoxOnShow());
        QVERIFY(!ChmFile::Open(QDir(dataFolder_.path()).filePath(QStringLiteral("QORDA.chm"))));
    }

    // Random damage anywhere in the file, compressed pages included: whatever opens, reading
    // it all ends, and the program goes on.
    void randomDamageNeverCrashesOrHangs() {
        QRandomGenerator random(7);
        const QString path = QDir(dataFolder_.path()).filePath(QStringLiteral("QORDA.chm"));
        ErrorCapture errors;
        int opened = 0;
        for (int round = 0; round < 400; ++round) {
            QByteArray damaged = built_;
            const int flips = round % 4 == 0 ? 300 : 1 + random.bounded(8);
            for (int i = 0; i < flips; ++i)
                damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
            QVERIFY(!plant(damaged).isEmpty());
            opened += ReadEverything(path) ? 1 : 0;
            if (round % 20 == 0) {
                ShowHelpContents(QStringLiteral("QORDA.chm"));
                CloseAll();
            }
        }
        for (const QString& shown : errors.shown)
            QCOMPARE(shown,
                     QStringLiteral("The help file %1 is damaged and cannot be shown.").arg(path));
        QVERIFY2(opened > 100, "the damage should leave many files that chmlib reads");
    }
};

QTEST_MAIN(HelpRobustnessTest)
#include "test_help_robustness.moc"
