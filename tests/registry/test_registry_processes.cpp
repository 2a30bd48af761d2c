// Several copies of the program at once: two writers in a loop lose none of each
// other's values, and a writer killed at any moment leaves the old file or the new
// one, never a mix, and no lock that blocks the next writer. The test binary is its
// own child process: "--names" and "--blobs" run the writers.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

#include "ErrorReport.h"
#include "RegDump.h"
#include "RegFile.h"
#include "Registry.h"

using namespace platform;

namespace {

const QString kKey = QStringLiteral("Software\\VarnelloInc\\Pixmora\\Load");

// The blob of round i: its number, then bytes that depend on it and on their place.
QByteArray blob(std::uint32_t i, int size) {
    QByteArray b(size, '\0');
    for (int j = 0; j < 4; ++j) b[j] = char((i >> (8 * j)) & 0xff);
    for (int j = 4; j < size; ++j) b[j] = char(i * 131 + j * 7);
    return b;
}

// The round a blob was written in, or -1 when it is not one whole blob.
qint64 roundOf(const QByteArray& b, int size) {
    if (b.size() != size) return -1;
    std::uint32_t i = 0;
    for (int j = 3; j >= 0; --j) i = (i << 8) | uchar(b[j]);
    return b == blob(i, size) ? qint64(i) : -1;
}

int childFails(const QString& why) {
    fprintf(stderr, "%s\n", qPrintable(why));
    return 2;
}

void reportAndExit(const QString& text) {
    fprintf(stderr, "error box: %s\n", qPrintable(text));
    _exit(3);
}

// Writes prefix1, prefix2, ... until maxCount values or ms milliseconds; prints the count.
int writeNames(const QString& path, const QString& prefix, int maxCount, int ms) {
    RegistryStore store(path);
    TRegistry reg(&store);
    if (!reg.OpenKey(kKey, true)) return childFails("cannot create the key");
    QElapsedTimer timer;
    timer.start();
    int n = 0;
    try {
        while (n < maxCount && timer.elapsed() < ms) {
            reg.WriteInteger(prefix + QString::number(n + 1), n + 1);
            ++n;
        }
    } catch (const std::exception& e) {
        return childFails(QString::fromUtf8(e.what()));
    }
    printf("%d\n", n);
    return 0;
}

// Rewrites one big binary value with a new round number until it is killed.
int writeBlobs(const QString& path, int size) {
    RegistryStore store(path);
    TRegistry reg(&store);
    if (!reg.OpenKey(kKey, true)) return childFails("cannot create the key");
    std::uint32_t i = QRandomGenerator::global()->generate() & 0xffffff;
    QElapsedTimer timer;
    timer.start();
    try {
        reg.WriteBinaryData("Blob", blob(++i, size));
        printf("written\n");  // the parent kills from now on
        fflush(stdout);
        while (timer.elapsed() < 30000) reg.WriteBinaryData("Blob", blob(++i, size));
    } catch (const std::exception& e) {
        return childFails(QString::fromUtf8(e.what()));
    }
    return 0;
}

RegValue dword(int n) {
    QByteArray b(4, '\0');
    for (int j = 0; j < 4; ++j) b[j] = char((n >> (8 * j)) & 0xff);
    return {RegType::Dword, b};
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

class TestRegistryProcesses : public QObject {
    Q_OBJECT

private slots:
    void twoWritersKeepEachOthersValues();
    void killedWriterLeavesOldOrNewFile();
};

void TestRegistryProcesses::twoWritersKeepEachOthersValues() {
    QTemporaryDir dir;
    const QString path = dir.filePath("VarnelloInc/Pixmora.reg");
    QProcess a, b;
    for (QProcess* p : {&a, &b}) p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    a.start(QCoreApplication::applicationFilePath(), {"--names", path, "A", "300", "20000"});
    b.start(QCoreApplication::applicationFilePath(), {"--names", path, "B", "300", "20000"});
    QVERIFY(a.waitForFinished(30000) && b.waitForFinished(30000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
    const int countA = a.readAllStandardOutput().trimmed().toInt();
    const int countB = b.readAllStandardOutput().trimmed().toInt();
    QCOMPARE(countA, 300);
    QCOMPARE(countB, 300);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const RegParseResult r = ParseRegFile(file.readAll());
    QCOMPARE(r.problem, QString());
    const RegKey* key = r.document.findKey("HKEY_CURRENT_USER\\" + kKey);
    QVERIFY(key);
    QCOMPARE(key->values.size(), countA + countB);
    // Values stand in the order of their first writing: the two must have taken turns,
    // or the test proved nothing.
    int turns = 0;
    for (qsizetype i = 1; i < key->values.size(); ++i)
        turns += key->values[i].name[0] != key->values[i - 1].name[0];
    QVERIFY2(turns >= 10, qPrintable(QStringLiteral("only %1 turns").arg(turns)));
    qInfo("%d turns between the writers", turns);
    for (const auto& [prefix, count] :
         {std::pair{QStringLiteral("A"), countA}, {QStringLiteral("B"), countB}}) {
        for (int i = 1; i <= count; ++i) {
            const RegEntry* e = RegDocument::findValue(*key, prefix + QString::number(i));
            QVERIFY2(e, qPrintable(prefix + QString::number(i) + " is missing"));
            QCOMPARE(e->value, dword(i));
        }
    }
    QCOMPARE(entries(dir.filePath("VarnelloInc")), QStringList{"Pixmora.reg"});
}

void TestRegistryProcesses::killedWriterLeavesOldOrNewFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("VarnelloInc/Pixmora.reg");
    constexpr int kSize = 96 * 1024;
    QElapsedTimer timer;
    timer.start();
    int rounds = 0, roundsThatWrote = 0;
    qint64 last = -1;
    while (timer.elapsed() < 3000 || rounds < 5) {
        ++rounds;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--blobs", path, QString::number(kSize)});
        QVERIFY(child.waitForStarted(5000));
        QVERIFY(child.waitForReadyRead(10000));  // its first write is done
        QThread::msleep(QRandomGenerator::global()->bounded(60));
        QCOMPARE(child.state(), QProcess::Running);  // it must not have failed on its own
        child.kill();
        QVERIFY(child.waitForFinished(5000));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const RegParseResult r = ParseRegFile(file.readAll());
        QVERIFY2(
            r.ok(),
            qPrintable(
                QStringLiteral("round %1: line %2: %3").arg(rounds).arg(r.badLine).arg(r.problem)));
        const RegKey* key = r.document.findKey("HKEY_CURRENT_USER\\" + kKey);
        QVERIFY(key);
        const RegEntry* e = RegDocument::findValue(*key, "Blob");
        QVERIFY(e);
        const qint64 round = roundOf(e->value.data, kSize);
        QVERIFY2(round >= 0,
                 qPrintable(QStringLiteral("round %1: the blob is not whole").arg(rounds)));
        if (round != last) ++roundsThatWrote;
        last = round;

        // The lock of the killed writer must not hold up the next one.
        QElapsedTimer wait;
        wait.start();
        RegistryStore store(path);
        TRegistry reg(&store);
        QVERIFY(reg.OpenKey(kKey, true));
        reg.WriteInteger("Rounds", rounds);
        QVERIFY2(wait.elapsed() < 2500, "a stale lock held up the writer");
        QCOMPARE(roundOf(reg.ReadBinaryData("Blob"), kSize), round);
    }
    QVERIFY2(roundsThatWrote >= rounds / 2,
             qPrintable(QStringLiteral("%1 of %2 rounds wrote").arg(roundsThatWrote).arg(rounds)));
    qInfo("%d rounds, %d of them changed the blob", rounds, roundsThatWrote);
    // A writer killed between QSaveFile's link of the new file and its rename leaves
    // the new file under a temporary name: a whole file too, never part of one.
    for (const QString& name : entries(dir.filePath("VarnelloInc"))) {
        if (name == "Pixmora.reg") continue;
        QVERIFY2(QRegularExpression("^Pixmora\\.reg\\.[A-Za-z0-9]{6}$").match(name).hasMatch(),
                 qPrintable(name));
        QFile left(dir.filePath("VarnelloInc/" + name));
        QVERIFY(left.open(QIODevice::ReadOnly));
        const RegParseResult r = ParseRegFile(left.readAll());
        QVERIFY2(r.ok(), qPrintable(name));
        const RegEntry* e =
            RegDocument::findValue(*r.document.findKey("HKEY_CURRENT_USER\\" + kKey), "Blob");
        QVERIFY(e && roundOf(e->value.data, kSize) >= 0);
    }
}

int main(int argc, char** argv) {
    if (argc >= 2 && (!strcmp(argv[1], "--names") || !strcmp(argv[1], "--blobs"))) {
        SetErrorReporter(reportAndExit);
        const QString path = QString::fromLocal8Bit(argv[2]);
        if (!strcmp(argv[1], "--names") && argc == 6)
            return writeNames(path, QString::fromLocal8Bit(argv[3]), atoi(argv[4]), atoi(argv[5]));
        if (!strcmp(argv[1], "--blobs") && argc == 4) return writeBlobs(path, atoi(argv[3]));
        return childFails("bad arguments");
    }
    QApplication app(argc, argv);
    TestRegistryProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_registry_processes.moc"
