// A start's look for unsaved work left behind, in a recovery folder holding the files of
// many copies that are gone: the look reads a bounded number of them, so the offer comes
// as soon with 10,000 files as with 10.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CharDocument.h"
#include "RecoveryRecord.h"
#include "RecoveryStore.h"

namespace {

void BM_TakeOrphanAmongStaleFiles(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    QDir().mkpath(folder);
    CharDocument doc;
    doc.Apply(PatternEdit::Fill);
    RecoveryRecord record;
    record.time = QDateTime::currentDateTimeUtc();
    record.documents.push_back({&CharDocument::kKind, QString(), doc.RecoveryContent()});
    const QByteArray bytes = EncodeRecovery(record);
    for (int i = 0; i < state.range(0); ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("%1-1.recovery").arg(1000 + i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the folder");
            return;
        }
    }
    RecoveryStore store(folder);
    for (auto _ : state) {
        std::optional<RecoveryStore::Orphan> orphan = store.TakeOrphan();
        benchmark::DoNotOptimize(orphan);
    }
}
BENCHMARK(BM_TakeOrphanAmongStaleFiles)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
