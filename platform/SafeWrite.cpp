#include "SafeWrite.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <thread>

#include "SaveTemp.h"

namespace platform {

namespace {

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void Fail(int err, const std::string& path) {
    switch (err) {
        case ENOENT:
            if (IsFolder(ParentFolder(path))) throw EInOutError(2, "File not found");
            [[fallthrough]];
        case ENOTDIR:
            throw EInOutError(3, "Invalid filename");
        case EMFILE:
        case ENFILE:
            throw EInOutError(4, "Too many open files");
        case EACCES:
        case EPERM:
            throw EInOutError(5, "File access denied");
        case EROFS:
            throw EInOutError(5, path + ": the file system is read-only", true);
        case EISDIR:
            throw EInOutError(err, path + " is a folder", true);
        case ELOOP:
            throw EInOutError(err, path + ": too many levels of symbolic links", true);
        case ENXIO:
        case EPIPE:
            throw EInOutError(err, path + ": nothing is reading this pipe", true);
        case ENOSPC:
        case EDQUOT:
            throw EInOutError(101, "Disk full");
        default:
            throw EInOutError(err, "I/O error " + std::to_string(err));
    }
}

// Writes all of data, at offset (or where the descriptor stands when offset is -1);
// false with errno set on failure, ENOSPC for a write that makes no progress.
bool WriteAll(int fd, const void* bytes, std::size_t size, off_t offset = -1) {
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    while (size > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        if (offset >= 0) offset += n;
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The target's folder, by descriptor: every name in it is then short, however long the
// path. A folder that may be searched but not listed is still saved into.
int OpenFolder(const std::string& folder, const std::string& path) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    return fd;
}

// The path a save writes to: links are followed to their end, also when that end does not
// exist yet (a dangling link is written through, creating its target, as editors do).
std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        if (n < 0) Fail(errno, current);
        if (n == 0 || std::size_t(n) >= sizeof target) Fail(ENAMETOOLONG, current);
        const std::string next(target, std::size_t(n));
        if (next[0] == '/') {
            current = next;
        } else {
            const auto slash = current.find_last_of('/');
            current = slash == std::string::npos ? next : current.substr(0, slash + 1) + next;
        }
    }
    Fail(ELOOP, path);
}

void SyncFolder(int folder) {
    ::fsync(folder);  // best effort: an O_PATH descriptor cannot be synced
}

// Devices and pipes cannot be replaced by renaming; they get the bytes written straight in.
// A FIFO with no reader cannot be opened for writing without blocking, and a reader that
// stops reading blocks the write: with waitMs >= 0 both are given that long and then fail
// (ENXIO's "I/O error 6"; a short write is "Disk full"), so a window never hangs on them.
int OpenInPlace(int folder, const std::string& name, const std::string& path, int waitMs) {
    if (waitMs < 0) {
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) Fail(errno, path);
        return fd;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) return fd;
        // No event tells that a reader has come: look again now and then until the bound.
        if (errno != ENXIO || Clock::now() >= deadline) Fail(errno, path);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool WriteWithin(int fd, const std::uint8_t* data, std::size_t size, int waitMs) {
    if (waitMs < 0) return WriteAll(fd, data, size);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd p{fd, POLLOUT, 0};
            if (left > 0 && ::poll(&p, 1, int(left)) > 0) continue;
            errno = ENOSPC;  // the reader took nothing in time: a short write
            return false;
        }
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void WriteInPlace(int folder, const std::string& name, const std::string& path,
                  const std::uint8_t* data, std::size_t size, int waitMs) {
    const int fd = OpenInPlace(folder, name, path, waitMs);
    if (!WriteWithin(fd, data, size, waitMs)) {
        const int err = errno;
        ::close(fd);
        Fail(err, path);
    }
    if (::close(fd) != 0) Fail(errno, path);
}

// The data goes to a temporary file beside the target, which replaces the target only
// once all of it is on disk: a failed save leaves the old file as it was.
void ReplaceFile(int folder, const std::string& name, const std::string& path,
                 const std::uint8_t* data, std::size_t size, const struct stat* old) {
    savetemp::RemoveAbandoned(folder);
    savetemp::TempFile temp(folder);
    if (!temp.open()) Fail(errno, path);
    const int fd = temp.fd();
    if (old) {
        if (::fchmod(fd, old->st_mode & 07777) != 0) Fail(errno, path);
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Only root can hand a file to another owner; the mode still carries over.
        }
    } else if (::fchmod(fd, NewFileMode()) != 0) {
        Fail(errno, path);
    }
    if (!WriteAll(fd, data, size) || ::fsync(fd) != 0) Fail(errno, path);
    if (!temp.replace(name)) Fail(errno, path);
    SyncFolder(folder);
}

// Copies from's bytes over to's, from the start, and cuts to at their end.
bool CopyContent(int from, int to) {
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return ::ftruncate(to, offset) == 0;
        if (!WriteAll(to, buffer, std::size_t(n), offset)) return false;
        offset += n;
    }
}

// A file with more than one name keeps them all: it is written in place, so every name
// sees the new content. To keep that safe, the old content is first copied to a backup
// beside it and synced (a full disk fails here, with the file untouched); the room the
// new content needs is taken before the first byte changes; a write that fails puts the
// old content back. The backup goes once the file is whole again; a save killed while
// writing leaves it, as ".celvora-backup-TOKEN", for the user to recover from.
void RewriteLinkedFile(int folder, const std::string& name, const std::string& path,
                       const std::uint8_t* data, std::size_t size, const struct stat& old) {
    const Descriptor file(::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) Fail(errno, path);
    std::string backupName;
    int backup = -1;
    for (int attempt = 0; attempt < 100 && backup < 0; ++attempt) {
        backupName = ".celvora-backup-" + savetemp::NewToken();
        backup = ::openat(folder, backupName.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
        if (backup < 0 && errno != EEXIST) Fail(errno, path);
    }
    if (backup < 0) Fail(EEXIST, path);
    const Descriptor backupFd(backup);
    auto fail = [&](int err) {
        ::unlinkat(folder, backupName.c_str(), 0);
        Fail(err, path);
    };
    if (!CopyContent(file.get(), backup) || ::fsync(backup) != 0) fail(errno);
    SyncFolder(folder);
    if (off_t(size) > old.st_size &&
        ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(size)) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        fail(errno);
    const bool written = WriteAll(file.get(), data, size, 0) &&
                         ::ftruncate(file.get(), off_t(size)) == 0 && ::fsync(file.get()) == 0;
    if (written) {
        ::unlinkat(folder, backupName.c_str(), 0);
        return;
    }
    const int err = errno;
    if (CopyContent(backup, file.get()) && ::fsync(file.get()) == 0) fail(err);
    Fail(err, path);  // the old content stays in the backup
}

}  // namespace

void WriteFileSafely(const std::string& path, const void* data, std::size_t size, int waitMs) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::string target = ResolveLinks(path);
    // Names made relative to the folder could go past the system's limit, but then no
    // program could open the file by its path; such a path is refused as open() does.
    if (target.size() >= PATH_MAX) Fail(ENAMETOOLONG, target);
    const std::string name = BaseName(target);
    struct stat st {};
    if (name.empty()) Fail(::stat(target.c_str(), &st) != 0 ? errno : EISDIR, target);
    const Descriptor folder(OpenFolder(ParentFolder(target), target));
    if (::fstatat(folder.get(), name.c_str(), &st, 0) != 0) {
        if (errno != ENOENT) Fail(errno, target);
        ReplaceFile(folder.get(), name, target, bytes, size, nullptr);
    } else if (S_ISDIR(st.st_mode)) {
        Fail(EISDIR, target);
    } else if (S_ISREG(st.st_mode)) {
        // Renaming would get past a file's own write protection; honour it instead.
        if (::faccessat(folder.get(), name.c_str(), W_OK, 0) != 0) Fail(errno, target);
        if (st.st_nlink > 1)
            RewriteLinkedFile(folder.get(), name, target, bytes, size, st);
        else
            ReplaceFile(folder.get(), name, target, bytes, size, &st);
    } else {
        WriteInPlace(folder.get(), name, target, bytes, size, waitMs);
    }
}

void RaiseInOutError(int err, const std::string& path) {
    Fail(err, path);
}

void WriteAllTo(int fd, const void* data, std::size_t size, const std::string& path) {
    if (!WriteAll(fd, data, size)) Fail(errno, path);
}

void UseBinaryErrorStream() {}

}  // namespace platform
