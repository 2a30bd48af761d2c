#include "SaveTemp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

namespace platform::savetemp {
namespace {

constexpr char kPrefix[] = ".celvora-save-";
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
constexpr std::size_t kTokenLength = 12;
constexpr std::size_t kCheckLength = 16;

bool IsTokenChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The token of a name of the form ".celvora-save-TOKEN-CHECK", or "" for any other name.
std::string TokenOf(const char* name) {
    const std::size_t length = std::strlen(name);
    if (length != kPrefixLength + kTokenLength + 1 + kCheckLength) return {};
    if (std::strncmp(name, kPrefix, kPrefixLength) != 0) return {};
    const std::string token(name + kPrefixLength, kTokenLength);
    for (char c : token)
        if (!IsTokenChar(c)) return {};
    return name[kPrefixLength + kTokenLength] == '-' ? token : std::string();
}

// A file that a dead save left: of the form above, the check holding for this very
// inode, made by this user, no other name, and no live save holding its lock.
bool IsAbandoned(int folder, const char* name, int fd, const std::string& token) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
    if (st.st_uid != ::geteuid() || NameFor(token, st.st_ino) != name) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
    struct stat now {};
    return ::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
           now.st_ino == st.st_ino;
}

}  // namespace

std::string NameFor(const std::string& token, ino_t inode) {
    // FNV-1a over the token and the inode number: no secret, only a bond between the
    // name and the file, which no file of a user's own bears by chance.
    std::uint64_t hash = 0xcbf29ce484222325u;
    const std::string text = token + ':' + std::to_string(static_cast<std::uint64_t>(inode));
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3u;
    static const char kHex[] = "0123456789abcdef";
    std::string name = kPrefix + token + '-';
    for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 15];
    return name;
}

std::string NewToken() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random(std::random_device{}());
    std::string token;
    for (std::size_t i = 0; i < kTokenLength; ++i)
        token += kLetters[random() % (sizeof kLetters - 1)];
    return token;
}

void RemoveAbandoned(int folder) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string token = TokenOf(entry->d_name);
        if (token.empty()) continue;
        const int fd =
            ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (IsAbandoned(folder, entry->d_name, fd, token)) ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

TempFile::~TempFile() {
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    if (fd_ >= 0) ::close(fd_);
}

bool TempFile::open() {
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_EX);
            return true;
        }
    }
    // Without O_TMPFILE the file needs a name at once, and its check needs its inode: it
    // is made under the bare token, locked, and renamed. A save killed in between leaves
    // a name that no later save can prove and so never removes.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string token = NewToken();
        const std::string bare = kPrefix + token;
        fd_ = ::openat(folder_, bare.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno == EEXIST) continue;
        if (fd_ < 0) return false;
        ::flock(fd_, LOCK_EX);
        struct stat st {};
        std::string name;
        if (::fstat(fd_, &st) == 0) name = NameFor(token, st.st_ino);
        if (!name.empty() && ::renameat(folder_, bare.c_str(), folder_, name.c_str()) == 0) {
            name_ = name;
            return true;
        }
        const int err = errno;
        ::unlinkat(folder_, bare.c_str(), 0);
        ::close(fd_);
        fd_ = -1;
        errno = err;
        return false;
    }
    errno = EEXIST;
    return false;
}

bool TempFile::giveName() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = NameFor(NewToken(), st.st_ino);
        if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool TempFile::replace(const std::string& name) {
    if (name_.empty() && !giveName()) return false;
    if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) return false;
    name_.clear();
    return true;
}

}  // namespace platform::savetemp
