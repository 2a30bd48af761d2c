#include "SafeWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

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
        case EROFS:
            throw EInOutError(5, "File access denied");
        case ENOSPC:
        case EDQUOT:
            throw EInOutError(101, "Disk full");
        default:
            throw EInOutError(err, "I/O error " + std::to_string(err));
    }
}

// Writes all of data; false with errno set on failure, ENOSPC for a short write.
bool WriteAll(int fd, const void* bytes, std::size_t size) {
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

// Devices and pipes cannot be replaced by renaming; they get the bytes written straight in.
void WriteInPlace(const std::string& path, const std::uint8_t* record, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    if (!WriteAll(fd, record, size)) {
        const int err = errno;
        ::close(fd);
        Fail(err, path);
    }
    if (::close(fd) != 0) Fail(errno, path);
}

constexpr char kTempPrefix[] = ".celvora-save-";

bool SameFile(int fd, const std::string& path) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && S_ISREG(b.st_mode) &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A save holds a lock on its temporary file for as long as the file exists, so a temporary
// file that can be locked was left by a save that died: it is removed.
void RemoveAbandonedTempFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kTempPrefix, sizeof kTempPrefix - 1) != 0) continue;
        const std::string name = folder + "/" + entry->d_name;
        const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, name)) ::unlink(name.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// The temporary file that replaces the target. Where the file system allows, it has no
// name until its record is on disk (O_TMPFILE), so a save killed while writing or
// syncing leaves nothing behind; the name it then gets lives only until the rename.
class TempFile {
public:
    explicit TempFile(std::string folder) : folder_(std::move(folder)) {}
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }

    // False with errno set.
    bool open() {
        if (::access("/proc/self/fd", X_OK) == 0) {
            fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            if (fd_ >= 0) {
                ::flock(fd_, LOCK_EX);
                return true;
            }
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = folder_ + "/" + kTempPrefix + "XXXXXX";
            fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
            if (fd_ < 0) {
                name_.clear();
                return false;
            }
            // Until it is locked, another save may take the new file for abandoned and
            // remove it (never replace it): then it is gone, and a new one is made.
            ::flock(fd_, LOCK_EX);
            struct stat st {};
            if (::lstat(name_.c_str(), &st) == 0) return true;
            ::close(fd_);
            fd_ = -1;
        }
        name_.clear();
        errno = EEXIST;
        return false;
    }

    // Puts the file, already synced, in place of target; false with errno set. The lock
    // is held until the rename is done, so the file is closed only afterwards.
    bool replace(const std::string& target) {
        if (name_.empty() && !giveName()) return false;
        if (::rename(name_.c_str(), target.c_str()) != 0) return false;
        name_.clear();
        return true;
    }

private:
    bool giveName() {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        static const char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        thread_local std::minstd_rand random(std::random_device{}());
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = folder_ + "/" + kTempPrefix;
            for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    std::string folder_;
    std::string name_;
    int fd_ = -1;
};

// The record goes to a temporary file beside the target, which replaces the target only
// once all of it is on disk: a failed save leaves the old file as it was.
void ReplaceFile(const std::string& path, const std::uint8_t* record, std::size_t size,
                 const struct stat* old) {
    const std::string folder = ParentFolder(path);
    RemoveAbandonedTempFiles(folder);
    TempFile temp(folder);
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
    if (!WriteAll(fd, record, size) || ::fsync(fd) != 0) Fail(errno, path);
    if (!temp.replace(path)) Fail(errno, path);
    // The new name is in place; making the folder entry durable is best effort.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

void WriteFileSafely(const std::string& path, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Saving through a link replaces the file it points to, not the link.
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) Fail(errno, target);
        ReplaceFile(target, bytes, size, nullptr);
    } else if (S_ISDIR(st.st_mode)) {
        Fail(EISDIR, target);
    } else if (S_ISREG(st.st_mode)) {
        // Renaming would get past a file's own write protection; honour it instead.
        if (::access(target.c_str(), W_OK) != 0) Fail(errno, target);
        ReplaceFile(target, bytes, size, &st);
    } else {
        WriteInPlace(target, bytes, size);
    }
}

void RaiseInOutError(int err, const std::string& path) {
    Fail(err, path);
}

void WriteAllTo(int fd, const void* data, std::size_t size, const std::string& path) {
    if (!WriteAll(fd, data, size)) Fail(errno, path);
}

std::string ReadAllFrom(int fd, const std::string& path, std::size_t maxSize) {
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(errno, path);
        if (n == 0) return data;
        if (static_cast<std::size_t>(n) > maxSize - data.size()) Fail(EFBIG, path);
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string ReadFileWhole(const std::string& path, std::size_t maxSize) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    std::string data;
    try {
        data = ReadAllFrom(fd, path, maxSize);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return data;
}

}  // namespace platform
