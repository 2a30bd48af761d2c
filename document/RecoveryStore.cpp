#include "RecoveryStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <atomic>

#include "CharDocument.h"
#include "SafeWrite.h"

namespace {

const QString kRecoverySuffix = QStringLiteral(".recovery");
const QString kLockSuffix = QStringLiteral(".lock");
constexpr std::size_t kLargestRecord = 64 * 1024;

QString LockFileOf(const QString& recoveryFile) {
    return recoveryFile.chopped(kRecoverySuffix.size()) + kLockSuffix;
}

// Only whether the writer still runs counts, never the lock's age: a copy may run for days.
std::unique_ptr<QLockFile> TryLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

// The process, its start and a count: one name a store, also for several in one process.
QString SessionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("%1-%2-%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(++count);
}

}  // namespace

RecoveryStore::RecoveryStore(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder), session_(SessionName()), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &RecoveryStore::WriteNow);
}

RecoveryStore::~RecoveryStore() {
    Discard();
}

QString RecoveryStore::DefaultFolder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QStringLiteral("%1/%2/%3/recovery")
        .arg(state, QCoreApplication::organizationName(), QCoreApplication::applicationName());
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
#endif
}

QString RecoveryStore::SessionFile() const {
    return QDir(folder_).filePath(session_ + kRecoverySuffix);
}

void RecoveryStore::Watch(CharDocument* document) {
    document_ = document;
    connect(document, &CharDocument::dotChanged, this, &RecoveryStore::documentChanged);
    connect(document, &CharDocument::patternChanged, this, &RecoveryStore::documentChanged);
    connect(document, &CharDocument::modeChanged, this, &RecoveryStore::documentChanged);
    connect(document, &CharDocument::nameChanged, this, &RecoveryStore::documentChanged);
    connect(document, &CharDocument::modifiedChanged, this, &RecoveryStore::documentChanged);
    connect(document, &CharDocument::loaded, this, &RecoveryStore::documentChanged);
    connect(document, &QObject::destroyed, this, [this] {
        document_ = nullptr;
        timer_->stop();
    });
    documentChanged();
}

// Not restarted by later changes, so a long run of edits is kept at least every second.
void RecoveryStore::documentChanged() {
    if (!document_ || !document_->IsModified()) {
        timer_->stop();
        Discard();
        return;
    }
    if (!timer_->isActive()) timer_->start();
}

bool RecoveryStore::lockSession() {
    if (sessionLock_) return true;
    if (!QDir().mkpath(folder_)) return false;
    sessionLock_ = TryLock(QDir(folder_).filePath(session_ + kLockSuffix));
    return sessionLock_ != nullptr;
}

// A failure is said once per run, on standard error: the user is editing, and a box every
// second would stop that; the document itself is still there to be saved.
void RecoveryStore::WriteNow() {
    timer_->stop();
    if (!document_ || !document_->IsModified()) return;
    RecoveryRecord record;
    record.pattern = document_->Pattern();
    record.mode = document_->Mode();
    record.path = document_->FilePath();
    record.time = QDateTime::currentDateTimeUtc();
    const QByteArray bytes = EncodeRecovery(record);
    auto fail = [this](const QString& why) {
        if (!failureReported_)
            qWarning("Celvora: the recovery file could not be written: %s", qPrintable(why));
        failureReported_ = true;
    };
    if (!lockSession()) return fail(QStringLiteral("no lock in ") + folder_);
    try {
        platform::WriteFileSafely(SessionFile().toStdString(), bytes.constData(),
                                  static_cast<std::size_t>(bytes.size()));
    } catch (const std::exception& error) {
        fail(QString::fromLocal8Bit(error.what()));
    }
}

void RecoveryStore::Discard() {
    timer_->stop();
    if (sessionLock_) QFile::remove(SessionFile());
}

std::optional<RecoveryStore::Orphan> RecoveryStore::TakeOrphan() {
    const QDir dir(folder_);
    std::optional<Orphan> newest;
    const QStringList names =
        dir.entryList({QStringLiteral("*") + kRecoverySuffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QString file = dir.filePath(name);
        if (file == SessionFile()) continue;
        std::unique_ptr<QLockFile> lock = TryLock(LockFileOf(file));
        if (!lock) continue;  // its copy is still running
        std::optional<RecoveryRecord> record;
        try {
            const std::string bytes = platform::ReadFileWhole(file.toStdString(), kLargestRecord);
            record = DecodeRecovery(QByteArray::fromStdString(bytes));
        } catch (const std::exception&) {
        }
        if (!record) {
            QFile::remove(file);
            continue;  // the lock goes with it
        }
        if (!newest || record->time > newest->record.time)
            newest = Orphan{*record, file, std::move(lock)};
    }
    return newest;
}

void RecoveryStore::Remove(Orphan& orphan) {
    QFile::remove(orphan.file);
    orphan.lock.reset();
}
