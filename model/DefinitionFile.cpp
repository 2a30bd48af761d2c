#include "DefinitionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr std::size_t kRecordSize = kPatternRows;
constexpr std::uint8_t kFont5x10Flag = 0x80;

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

// Writes all of the record; false with errno set on failure, ENOSPC for a short write.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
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

// Devices and pipes cannot be replaced by renaming; they get the record written straight in.
void WriteInPlace(const std::string& path, const std::uint8_t* record) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    if (!WriteAll(fd, record, kRecordSize)) {
        const int err = errno;
        ::close(fd);
        Fail(err, path);
    }
    if (::close(fd) != 0) Fail(errno, path);
}

// The record goes to a temporary file beside the target, which replaces the target only
// once all of it is on disk: a failed save leaves the old file as it was.
void ReplaceFile(const std::string& path, const std::uint8_t* record, const struct stat* old) {
    const std::string folder = ParentFolder(path);
    std::string temp = folder + "/.celvora-save-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) Fail(errno, path);

    const auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(err, path);
    };
    if (old) {
        if (::fchmod(fd, old->st_mode & 07777) != 0) abandon(errno);
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Only root can hand a file to another owner; the mode still carries over.
        }
    } else if (::fchmod(fd, NewFileMode()) != 0) {
        abandon(errno);
    }
    if (!WriteAll(fd, record, kRecordSize) || ::fsync(fd) != 0) abandon(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Fail(err, path);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Fail(err, path);
    }
    // The new name is in place; making the folder entry durable is best effort.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

void WriteDefinitionFile(const std::string& path, const TCharPattern& pattern, FontMode mode) {
    TCharPattern record = pattern;
    if (mode == FontMode::Font5x10) record[0] |= kFont5x10Flag;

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
        ReplaceFile(target, record.data(), nullptr);
    } else if (S_ISDIR(st.st_mode)) {
        Fail(EISDIR, target);
    } else if (S_ISREG(st.st_mode)) {
        // Renaming would get past a file's own write protection; honour it instead.
        if (::access(target.c_str(), W_OK) != 0) Fail(errno, target);
        ReplaceFile(target, record.data(), &st);
    } else {
        WriteInPlace(target, record.data());
    }
}

void ReadDefinitionFile(const std::string& path, TCharPattern& pattern, FontMode& mode) {
    // Read access is all that is needed, so a read-only file opens. O_NONBLOCK keeps
    // a pipe without a writer from hanging the open; it is cleared again at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    TCharPattern record{};
    std::size_t got = 0;
    while (got < kRecordSize) {
        const ssize_t n = ::read(fd, record.data() + got, kRecordSize - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            Fail(err, path);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && got == kRecordSize) Fail(errno, path);
    if (got < kRecordSize) throw EInOutError(100, "Read beyond end of file");

    mode = (record[0] & kFont5x10Flag) ? FontMode::Font5x10 : FontMode::Font5x7;
    record[0] &= static_cast<std::uint8_t>(~kFont5x10Flag);
    pattern = record;
}

void RaiseInOutError(int err, const std::string& path) { Fail(err, path); }
