// Several copies of the program at once: two writers lose none of each other's values,
// whether they take turns or write at the same time; a copy waiting for the lock gets it
// before one that has just released it; and a writer killed at any moment leaves the old
// file or the new one, never a mix, and no lock that blocks the next writer. The test
// binary is its own child process: "--writer" and "--blobs" run the writers.
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <iostream>
#include <string>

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

// Takes its orders from the parent, one a line: "PREFIX FROM COUNT" writes the values
// PREFIX<FROM> ... PREFIX<FROM+COUNT-1> (each holding its number) and answers "done".
// The same store serves every order, so its cached view of the file is old by the time
// the other writer has had a turn.
int runWriter(const QString& path) {
    RegistryStore store(path);
    TRegistry reg(&store);
    if (!reg.OpenKey(kKey, true)) return childFails("cannot create the key");
    std::string prefix;
    int from = 0, count = 0;
    try {
        while (std::cin >> prefix >> from >> count) {
            for (int n = from; n < from + count; ++n)
                reg.WriteInteger(QString::fromStdString(prefix) + QString::number(n), n);
            printf("done\n");
            fflush(stdout);
        }
    } catch (const std::exception& e) {
        return childFails(QString::fromUtf8(e.what()));
    }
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

// A writer process of runWriter(), given its orders through its standard input.
class Writer {
public:
    explicit Writer(const QString& path) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(), {"--writer", path});
        process_.waitForStarted(10000);
    }
    ~Writer() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000)) process_.kill();
        process_.waitForFinished(5000);
    }
    void order(const QString& prefix, int from, int count) {
        process_.write(QStringLiteral("%1 %2 %3\n").arg(prefix).arg(from).arg(count).toUtf8());
        process_.waitForBytesWritten(10000);
    }
    // True once the writer has answered "done" to an order; false when it ended instead.
    bool done() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(30000)) return false;
        return process_.readLine() == "done\n";
    }
    void kill() {
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
};

// The values of the settings key in the order in which they stand in the file.
QStringList valueNames(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("(no file)")};
    const RegParseResult r = ParseRegFile(file.readAll());
    const RegKey* key = r.document.findKey("HKEY_CURRENT_USER\\" + kKey);
    QStringList names;
    if (key)
        for (const RegEntry& e : key->values) names << e.name;
    return names;
}

// Waits until a copy of the program waits in line for the lock: it then holds a shared
// flock on the settings folder, so an exclusive one is refused.
bool someoneWaitsInLine(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool waiting = false;
    const QDeadlineTimer deadline(20000);
    while (!waiting && !deadline.hasExpired()) {
        waiting = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (!waiting) {
            ::flock(fd, LOCK_UN);
            QThread::msleep(1);
        }
    }
    ::close(fd);
    return waiting;
}

}  // namespace

class TestRegistryProcesses : public QObject {
    Q_OBJECT

private slots:
    void twoWritersKeepEachOthersValues();
    void waitingCopyGoesFirst_data();
    void waitingCopyGoesFirst();
    void killedWriterLeavesOldOrNewFile();
};

void TestRegistryProcesses::twoWritersKeepEachOthersValues() {
    QTemporaryDir dir;
    const QString path = dir.filePath("VarnelloInc/Pixmora.reg");
    Writer a(path), b(path);
    // Taking turns, handed over by the parent: each writer's view of the file is old when
    // its turn comes, so a writer that wrote from its view would drop the other's values.
    constexpr int kTurns = 10, kPerTurn = 8;
    QStringList expected;
    for (int turn = 0; turn < kTurns; ++turn) {
        for (const auto& [writer, prefix] : {std::pair{&a, QStringLiteral("A")}, {&b, "B"}}) {
            writer->order(prefix, turn * kPerTurn + 1, kPerTurn);
            QVERIFY2(writer->done(), qPrintable(prefix + " did not finish its turn"));
            for (int n = turn * kPerTurn + 1; n <= (turn + 1) * kPerTurn; ++n)
                expected << prefix + QString::number(n);
        }
    }
    QCOMPARE(valueNames(path), expected);  // in the order of their first writing

    // Both at once: the lock keeps every read-change-write whole.
    constexpr int kFirst = kTurns * kPerTurn + 1, kAtOnce = 300;
    a.order("A", kFirst, kAtOnce);
    b.order("B", kFirst, kAtOnce);
    QVERIFY(a.done());
    QVERIFY(b.done());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const RegParseResult r = ParseRegFile(file.readAll());
    QCOMPARE(r.problem, QString());
    const RegKey* key = r.document.findKey("HKEY_CURRENT_USER\\" + kKey);
    QVERIFY(key);
    const int count = kFirst + kAtOnce - 1;
    QCOMPARE(key->values.size(), 2 * count);
    for (const QString& prefix : {QStringLiteral("A"), QStringLiteral("B")}) {
        for (int i = 1; i <= count; ++i) {
            const RegEntry* e = RegDocument::findValue(*key, prefix + QString::number(i));
            QVERIFY2(e, qPrintable(prefix + QString::number(i) + " is missing"));
            QCOMPARE(e->value, dword(i));
        }
    }
    QCOMPARE(entries(dir.filePath("VarnelloInc")), QStringList{"Pixmora.reg"});
}

// A copy that waits for the lock gets it before one that has just released it and wants
// it again at once (on a fast disk the releaser always came first); and a waiting copy
// that is killed does not hold up the others.
void TestRegistryProcesses::waitingCopyGoesFirst_data() {
    QTest::addColumn<bool>("killWaiter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("waiter writes first") << false << QStringList{"W1", "P1"};
    QTest::newRow("waiter killed") << true << QStringList{"P1"};
}

void TestRegistryProcesses::waitingCopyGoesFirst() {
    QFETCH(bool, killWaiter);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString folder = dir.filePath("VarnelloInc");
    const QString path = folder + "/Pixmora.reg";
    QVERIFY(QDir().mkpath(folder));
    RegistryStore store(path);
    TRegistry reg(&store);
    QVERIFY(reg.OpenKey(kKey, true));

    QLockFile held(path + ".lock");  // this process holds the lock, as a busy copy would
    QVERIFY(held.tryLock(0));
    Writer waiter(path);
    waiter.order("W", 1, 1);
    QVERIFY2(someoneWaitsInLine(folder), "the writer did not wait in line for the lock");
    if (killWaiter) waiter.kill();
    held.unlock();
    reg.WriteInteger("P1", 1);  // throws when the lock cannot be had
    if (!killWaiter) QVERIFY(waiter.done());
    QCOMPARE(valueNames(path), expected);
    QCOMPARE(entries(folder), QStringList{"Pixmora.reg"});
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
    if (argc >= 2 && (!strcmp(argv[1], "--writer") || !strcmp(argv[1], "--blobs"))) {
        SetErrorReporter(reportAndExit);
        const QString path = QString::fromLocal8Bit(argv[2]);
        if (!strcmp(argv[1], "--writer") && argc == 3) return runWriter(path);
        if (!strcmp(argv[1], "--blobs") && argc == 4) return writeBlobs(path, atoi(argv[3]));
        return childFails("bad arguments");
    }
    QApplication app(argc, argv);
    TestRegistryProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_registry_processes.moc"
