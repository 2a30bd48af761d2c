// The backing file: read as it stands (cached while it is unchanged on disk), changed
// under a lock file with a fresh read, replaced atomically, and never wiped when it
// cannot be read: such a file is reported once (ErrorReport.h) and kept aside before it
// is replaced.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <functional>

#include "ErrorReport.h"
#include "RegFile.h"
#include "Registry.h"
#include "SafeWrite.h"

namespace platform {
namespace {

// A lock whose holder died is taken over at once when it names the dead process;
// one left empty (the holder died between creating and filling it) after this
// time. A live holder is never broken into, however long it takes: QLockFile only
// removes a lock file on which it can take the native lock (flock) itself.
constexpr int kStaleLockMs = 1000;
constexpr int kLockWaitMs = 3000;
// Far beyond any settings file: such a file is left alone rather than read.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

void pollPause() {
    QThread::msleep(1 + QRandomGenerator::global()->bounded(3));
}

// Copies of the program take the lock in turn (QLockFile's own wait backs off from
// 100 ms to 5 s, so a waiting copy would lose to a busy one). A copy that finds the lock
// taken waits in line: it holds a shared flock on the settings folder while it polls. A
// copy that comes while others wait (the folder's exclusive flock is refused) lets them
// go first, then waits in line itself. So a copy that has just released the lock never
// takes it back from one waiting in line, however fast its writes are (on a tmpfs one
// takes less than a poll). The kernel drops the flock of a copy that dies. Where folders
// cannot be flocked (some network file systems) the copies only poll.
bool takeLock(QLockFile& lock, const QString& folder) {
    const QDeadlineTimer deadline(kLockWaitMs);
    const int line =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto closeLine = qScopeGuard([line] {
        if (line >= 0) ::close(line);  // leaves the line, if this copy stood in it
    });
    bool lineWorks = line >= 0;
    while (lineWorks) {
        if (::flock(line, LOCK_EX | LOCK_NB) == 0) {
            ::flock(line, LOCK_UN);
            break;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            lineWorks = false;
        else if (deadline.hasExpired())
            return false;
        else
            pollPause();
    }
    bool inLine = false;
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
        // Refused only for the moment a newcomer looks whether the line is empty.
        if (lineWorks && !inLine) inLine = ::flock(line, LOCK_SH | LOCK_NB) == 0;
        pollPause();
    }
    return true;
}

struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const struct stat& st) {
    return {true, st.st_dev, st.st_ino, st.st_size,
            std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

Stamp stampOfPath(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return stampOf(st);
}

struct Snapshot {
    Stamp stamp;
    bool readable = true;  // false: it exists but could not be read; never replace it
    QString refusal;       // why it could not be read: "it is larger than 64 MiB", ...
    QByteArray raw;
    RegParseResult parsed;
};

// The result of a change: a refused file is left alone, which the store already said.
enum class Change { Written, LeftAlone, Failed };

QString fullPath(const QString& key) {
    return CanonicalKeyPath(QStringLiteral("HKEY_CURRENT_USER\\") + key);
}

}  // namespace

struct RegistryStore::Impl {
    explicit Impl(QString p) : path(std::move(p)) {}

    const Snapshot& current();
    Change modify(const std::function<void(RegDocument&)>& change);
    void flushReport();

    QString path;

private:
    Snapshot readNow() const;
    Change modifyLocked(const std::function<void(RegDocument&)>& change);
    bool keepAside(const QByteArray& raw, QString* asideName) const;
    QString nextAsideName() const;
    void noteBad(const Snapshot& snapshot, const QString& keptAs);
    void noteRefused(const Snapshot& snapshot);

    std::optional<Snapshot> cache_;
    std::optional<QByteArray> reportedBad_;
    QStringList reportedRefusals_;
    QString pendingReport_;
};

Snapshot RegistryStore::Impl::readNow() const {
    Snapshot s;
    auto refuse = [&s](const QString& why) {
        s.readable = false;
        s.refusal = why;
        return s;
    };
    // Without blocking: a pipe in the file's place must not hold up the program.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file, or a missing folder (or a file in its place), is no file yet.
        if (errno == ENOENT || errno == ENOTDIR) return s;
        return refuse(QStringLiteral("it cannot be opened (%1)")
                          .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return refuse(QStringLiteral("it cannot be read (%1)")
                          .arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (S_ISDIR(st.st_mode)) return refuse(QStringLiteral("it is a folder, not a file"));
    if (!S_ISREG(st.st_mode)) return refuse(QStringLiteral("it is not a regular file"));
    if (st.st_size > kMaxFileSize)
        return refuse(QStringLiteral("it is larger than %1 MiB").arg(kMaxFileSize >> 20));
    s.stamp = stampOf(st);
    try {
        const std::string bytes = ReadAllFrom(fd, name.toStdString(), std::size_t(kMaxFileSize));
        s.raw = QByteArray(bytes.data(), qsizetype(bytes.size()));
    } catch (const EInOutError& e) {
        return refuse(QStringLiteral("it cannot be read (%1)").arg(QString::fromUtf8(e.what())));
    }
    s.parsed = ParseRegFile(s.raw);
    return s;
}

const Snapshot& RegistryStore::Impl::current() {
    if (cache_ && cache_->readable && cache_->stamp == stampOfPath(path)) return *cache_;
    cache_ = readNow();
    if (!cache_->readable) noteRefused(*cache_);
    if (!cache_->parsed.ok()) noteBad(*cache_, {});
    return *cache_;
}

// Once for each reason in a run: the program then goes on without stored settings.
void RegistryStore::Impl::noteRefused(const Snapshot& snapshot) {
    if (reportedRefusals_.contains(snapshot.refusal)) return;
    reportedRefusals_ << snapshot.refusal;
    pendingReport_ =
        QStringLiteral(
            "The settings file \"%1\" is not read: %2. The program runs without stored "
            "settings and leaves the file as it is.")
            .arg(QDir::toNativeSeparators(path), snapshot.refusal);
}

QString RegistryStore::Impl::nextAsideName() const {
    QString name = path + QStringLiteral(".bad");
    for (int n = 1; QFileInfo::exists(name); ++n) name = path + QStringLiteral(".bad.%1").arg(n);
    return name;
}

bool RegistryStore::Impl::keepAside(const QByteArray& raw, QString* asideName) const {
    *asideName = nextAsideName();
    QSaveFile aside(*asideName);
    return aside.open(QIODevice::WriteOnly) && aside.write(raw) == raw.size() && aside.commit();
}

// Once per bad file (by its contents), and only after the lock is released: the box
// waits for the user, and other copies of the program must not wait with it.
void RegistryStore::Impl::noteBad(const Snapshot& snapshot, const QString& keptAs) {
    if (reportedBad_ == snapshot.raw) return;
    reportedBad_ = snapshot.raw;
    const RegParseResult& r = snapshot.parsed;
    const QString more = r.badLineCount > 1
                             ? QStringLiteral("; %1 more bad lines").arg(r.badLineCount - 1)
                             : QString();
    const QString aside = QDir::toNativeSeparators(keptAs.isEmpty() ? nextAsideName() : keptAs);
    // One arg() call each, so that a "%1" in the path stays as it is.
    QString text =
        QStringLiteral(
            "The settings file \"%1\" has errors and was read only in part "
            "(line %2: %3%4). The settings that could be read are used")
            .arg(QDir::toNativeSeparators(path), QString::number(r.badLine), r.problem, more);
    text += keptAs.isEmpty()
                ? QStringLiteral("; the file will be kept as \"%1\" when settings are saved.")
                      .arg(aside)
                : QStringLiteral(", and the file was kept as \"%1\".").arg(aside);
    pendingReport_ = text;
}

void RegistryStore::Impl::flushReport() {
    if (pendingReport_.isEmpty()) return;
    const QString text = std::exchange(pendingReport_, QString());
    ReportError(text);
}

Change RegistryStore::Impl::modify(const std::function<void(RegDocument&)>& change) {
    const Change result = modifyLocked(change);
    flushReport();
    return result;
}

Change RegistryStore::Impl::modifyLocked(const std::function<void(RegDocument&)>& change) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return Change::Failed;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!takeLock(lock, folder)) return Change::Failed;

    Snapshot now = readNow();
    if (!now.readable) {
        noteRefused(now);
        return Change::LeftAlone;
    }
    RegDocument document = now.parsed.document;
    change(document);
    if (document == now.parsed.document) {  // nothing changes: leave the file as it is
        if (!now.parsed.ok()) noteBad(now, {});
        cache_ = std::move(now);
        return Change::Written;
    }
    QString keptAs;
    if (!now.parsed.ok()) {
        if (!keepAside(now.raw, &keptAs)) return Change::Failed;
        noteBad(now, keptAs);
    }
    // A file that regedit saved in UTF-16 stays so; ours turn UTF-16 only when needed.
    const QByteArray bytes = WriteRegFile(document, now.parsed.utf16);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return Change::Failed;
    Snapshot written;
    written.stamp = stampOfPath(path);
    written.raw = bytes;
    written.parsed.document = std::move(document);
    written.parsed.utf16 = bytes.startsWith("\xff\xfe");
    cache_ = std::move(written);
    return Change::Written;
}

RegistryStore::RegistryStore(QString filePath)
    : path_(std::move(filePath)), impl_(std::make_unique<Impl>(path_)) {}

RegistryStore::~RegistryStore() = default;

QString RegistryStore::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/VarnelloInc/Pixmora.reg");
}

RegistryStore& RegistryStore::CurrentUser() {
    static RegistryStore store(DefaultPath());
    return store;
}

bool RegistryStore::KeyExists(const QString& key) const {
    const QString path = fullPath(key);
    const bool exists = !path.isEmpty() && impl_->current().parsed.document.keyExists(path);
    impl_->flushReport();
    return exists;
}

bool RegistryStore::CreateKey(const QString& key) {
    return WriteGroup({RegWrite{key, {}, std::nullopt}});
}

bool RegistryStore::CanStoreKey(const QString& key) {
    return !fullPath(key).isEmpty();
}

std::optional<RegValue> RegistryStore::ReadValue(const QString& key, const QString& name) const {
    const QString path = fullPath(key);
    std::optional<RegValue> value;
    if (!path.isEmpty()) {
        if (const RegKey* k = impl_->current().parsed.document.findKey(path))
            if (const RegEntry* entry = RegDocument::findValue(*k, name)) value = entry->value;
    }
    impl_->flushReport();
    return value;
}

bool RegistryStore::WriteValue(const QString& key, const QString& name, const RegValue& value) {
    return WriteGroup({RegWrite{key, name, value}});
}

bool RegistryStore::WriteGroup(const QList<RegWrite>& writes) {
    QStringList paths;
    for (const RegWrite& w : writes) {
        paths << fullPath(w.key);
        if (paths.last().isEmpty() || (w.value && !ValidValueName(w.name))) return false;
    }
    // Everything stands already (as at every shutdown with the windows unmoved): that
    // is the write, taking effect at this read; no lock, no file.
    const RegDocument& now = impl_->current().parsed.document;
    bool standing = true;
    for (qsizetype i = 0; i < writes.size() && standing; ++i) {
        const RegKey* key = now.findKey(paths[i]);
        const RegEntry* entry =
            key && writes[i].value ? RegDocument::findValue(*key, writes[i].name) : nullptr;
        standing =
            writes[i].value ? entry && entry->value == *writes[i].value : now.keyExists(paths[i]);
    }
    impl_->flushReport();
    if (standing) return true;
    return impl_->modify([&](RegDocument& document) {
        for (qsizetype i = 0; i < writes.size(); ++i) {
            if (writes[i].value)
                RegDocument::setValue(document.createKey(paths[i]), writes[i].name,
                                      *writes[i].value);
            else if (!document.keyExists(paths[i]))
                document.createKey(paths[i]);
        }
    }) != Change::Failed;
}

bool RegistryStore::DeleteValue(const QString& key, const QString& name) {
    const QString path = fullPath(key);
    if (path.isEmpty() || !ReadValue(key, name)) return false;
    bool found = false;
    const bool written = impl_->modify([&](RegDocument& document) {
        RegKey* k = document.findKey(path);
        found = k && RegDocument::deleteValue(*k, name);
    }) == Change::Written;
    return written && found;
}

}  // namespace platform
