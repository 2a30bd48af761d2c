#include "RecoveryStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <atomic>

#include "Document.h"
#include "SafeWrite.h"

namespace {

const QString kRecoverySuffix = QStringLiteral(".recovery");
const QString kLockSuffix = QStringLiteral(".lock");
constexpr std::size_t kLargestRecord = 1024 * 1024;

QString BaseOf(const QString& name, const QString& suffix) {
    return name.chopped(suffix.size());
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

void RecoveryStore::unwatch() {
    for (const QMetaObject::Connection& connection : watching_) disconnect(connection);
    watching_.clear();
    documents_.clear();
}

void RecoveryStore::Watch(const QList<Document*>& documents) {
    unwatch();
    for (Document* document : documents) {
        documents_.append(document);
        watching_.append(
            connect(document, &Document::changed, this, &RecoveryStore::documentChanged));
        watching_.append(connect(document, &QObject::destroyed, this, [this] {
            documents_.removeAll(nullptr);
            documentChanged();
        }));
    }
    documentChanged();
}

bool RecoveryStore::isModified() const {
    for (const QPointer<Document>& document : documents_)
        if (document && document->IsModified()) return true;
    return false;
}

RecoveryRecord RecoveryStore::record() const {
    RecoveryRecord record;
    record.time = QDateTime::currentDateTimeUtc();
    for (const QPointer<Document>& document : documents_)
        if (document && document->IsModified())
            record.documents.push_back(
                {&document->Kind(), document->FilePath(), document->RecoveryContent()});
    return record;
}

// Not restarted by later changes, so a long run of edits is kept at least every second.
void RecoveryStore::documentChanged() {
    if (!isModified()) {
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

// A failure is said once per run: the user is editing, and a box every second would stop
// that; the documents themselves are still there to be saved.
void RecoveryStore::WriteNow() {
    timer_->stop();
    if (!isModified()) return;
    const QByteArray bytes = EncodeRecovery(record());
    auto fail = [this](const QString& why) {
        if (failureReported_) return;
        failureReported_ = true;
        qWarning("Celvora: the recovery file could not be written: %s", qPrintable(why));
        emit writeFailed(why);
    };
    if (!lockSession()) return fail(QStringLiteral("no lock in ") + folder_);
    try {
        platform::WriteFileSafely(SessionFile().toStdString(), bytes.constData(),
                                  static_cast<std::size_t>(bytes.size()));
    } catch (const std::exception& error) {
        return fail(QString::fromLocal8Bit(error.what()));
    }
    releaseAdopted();
}

void RecoveryStore::Discard() {
    timer_->stop();
    if (sessionLock_) QFile::remove(SessionFile());
    releaseAdopted();
}

void RecoveryStore::Adopt(Orphan orphan) {
    adopted_ = std::move(orphan);
    if (!isModified()) releaseAdopted();
}

void RecoveryStore::releaseAdopted() {
    if (adopted_) Remove(*adopted_);
    adopted_.reset();
}

// The newest files first, by when they were written. A file this copy cannot lock belongs
// to a copy still running; one it cannot read (another owner, a passing error) may be
// whole, so it stays for a later start.
std::optional<RecoveryStore::Orphan> RecoveryStore::TakeOrphan() {
    const QDir dir(folder_);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + kRecoverySuffix},
                                                  QDir::Files | QDir::Hidden, QDir::Time);
    std::optional<Orphan> newest;
    int examined = 0;
    QStringList recordNames;
    for (const QFileInfo& info : files) {
        recordNames.append(BaseOf(info.fileName(), kRecoverySuffix));
        const QString file = info.filePath();
        if (examined >= kScanBound || file == SessionFile()) continue;
        std::unique_ptr<QLockFile> lock = TryLock(BaseOf(file, kRecoverySuffix) + kLockSuffix);
        if (!lock) continue;  // its copy is still running
        ++examined;
        std::string bytes;
        try {
            bytes = platform::ReadFileWhole(file.toStdString(), kLargestRecord);
        } catch (const std::exception&) {
            continue;  // the lock goes, the file stays
        }
        std::optional<RecoveryRecord> record = DecodeRecovery(QByteArray::fromStdString(bytes));
        if (!record) {
            QFile::remove(file);
            continue;  // the lock goes with it
        }
        if (!newest || record->time > newest->record.time)
            newest = Orphan{std::move(*record), file, std::move(lock)};
    }
    clearLeftLocks(dir.entryList({QStringLiteral("*") + kLockSuffix}, QDir::Files | QDir::Hidden),
                   recordNames);
    return newest;
}

// A copy killed between taking its lock and writing its first file, or after removing its
// file, leaves the lock alone; a lock whose copy is gone is taken and let go, which removes it.
void RecoveryStore::clearLeftLocks(const QStringList& lockNames, const QStringList& recordNames) {
    const QSet<QString> records(recordNames.begin(), recordNames.end());
    const QDir dir(folder_);
    int cleared = 0;
    for (const QString& name : lockNames) {
        if (cleared >= kScanBound) return;
        const QString base = BaseOf(name, kLockSuffix);
        if (base == session_ || records.contains(base)) continue;
        if (TryLock(dir.filePath(name))) ++cleared;
    }
}

void RecoveryStore::Remove(Orphan& orphan) {
    QFile::remove(orphan.file);
    orphan.lock.reset();
}
