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
#include "SetDocument.h"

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

void RecoveryStore::unwatch() {
    for (const QMetaObject::Connection& connection : watching_) disconnect(connection);
    watching_.clear();
    document_ = nullptr;
    set_ = nullptr;
}

void RecoveryStore::Watch(CharDocument* document) {
    unwatch();
    document_ = document;
    const auto changed = &RecoveryStore::documentChanged;
    watching_ = {
        connect(document, &CharDocument::dotChanged, this, changed),
        connect(document, &CharDocument::patternChanged, this, changed),
        connect(document, &CharDocument::modeChanged, this, changed),
        connect(document, &CharDocument::nameChanged, this, changed),
        connect(document, &CharDocument::modifiedChanged, this, changed),
        connect(document, &CharDocument::loaded, this, changed),
        connect(document, &QObject::destroyed, this,
                [this] {
                    unwatch();
                    timer_->stop();
                }),
    };
    documentChanged();
}

void RecoveryStore::Watch(SetDocument* set) {
    unwatch();
    set_ = set;
    const auto changed = &RecoveryStore::documentChanged;
    watching_ = {
        connect(set, &SetDocument::slotChanged, this, changed),
        connect(set, &SetDocument::arrangementChanged, this, changed),
        connect(set, &SetDocument::selectionChanged, this, changed),
        connect(set, &SetDocument::modeChanged, this, changed),
        connect(set, &SetDocument::nameChanged, this, changed),
        connect(set, &SetDocument::modifiedChanged, this, changed),
        connect(set, &SetDocument::loaded, this, changed),
        connect(set, &QObject::destroyed, this,
                [this] {
                    unwatch();
                    timer_->stop();
                }),
    };
    documentChanged();
}

bool RecoveryStore::isModified() const {
    if (set_) return set_->IsModified();
    return document_ && document_->IsModified();
}

RecoveryRecord RecoveryStore::record() const {
    RecoveryRecord record;
    const CharDocument* character = set_ ? set_->Selected() : document_;
    record.pattern = character->Pattern();
    record.mode = character->Mode();
    record.path = set_ ? set_->FilePath() : document_->FilePath();
    record.time = QDateTime::currentDateTimeUtc();
    if (set_) {
        record.set = set_->Value();
        record.selectedSlot = set_->SelectedSlot();
    }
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

// A failure is said once per run, on standard error: the user is editing, and a box every
// second would stop that; the document itself is still there to be saved.
void RecoveryStore::WriteNow() {
    timer_->stop();
    if (!isModified()) return;
    const QByteArray bytes = EncodeRecovery(record());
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
