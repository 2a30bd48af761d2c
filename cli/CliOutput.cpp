#include "CliOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "CliError.h"
#include "Identifiers.h"

namespace cli {

namespace {

template <typename F>
void OnPath(const std::string& path, F&& step) {
    try {
        step();
    } catch (const FileError&) {
        throw;
    } catch (const EInOutError& e) {
        throw FileError(path, e);
    }
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string Folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void WriteInPlace(const std::string& path, const std::string& data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) RaiseInOutError(errno, path);
    const bool ok = WriteAll(fd, data.data(), data.size());
    const int err = errno;
    if (::close(fd) != 0 && ok) RaiseInOutError(errno, path);
    if (!ok) RaiseInOutError(err, path);
}

void Replace(const std::string& path, const std::string& data, const struct stat* old) {
    std::string temp = Folder(path) + "/.celvora-out-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) RaiseInOutError(errno, path);
    mode_t mode = 0644;
    if (old) {
        mode = old->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        RaiseInOutError(err, path);
    }
}

void WriteFile(const std::string& path, const std::string& data) {
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Writing through a link replaces the file it points to, not the link.
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) RaiseInOutError(errno, target);
        Replace(target, data, nullptr);
    } else if (S_ISDIR(st.st_mode)) {
        RaiseInOutError(EISDIR, target);
    } else if (S_ISREG(st.st_mode)) {
        // Renaming would get past the file's own write protection; honour it.
        if (::access(target.c_str(), W_OK) != 0) RaiseInOutError(errno, target);
        Replace(target, data, &st);
    } else {
        WriteInPlace(target, data);
    }
}

std::string ReadFd(int fd, const std::string& path) {
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) RaiseInOutError(errno, path);
        if (n == 0) return data;
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

void WriteOutput(const std::string& path, const std::string& data) {
    OnPath(path == "-" ? "standard output" : path, [&] {
        if (path != "-") return WriteFile(path, data);
        if (!WriteAll(STDOUT_FILENO, data.data(), data.size())) RaiseInOutError(errno, path);
    });
}

std::string ReadInput(const std::string& path) {
    std::string data;
    OnPath(path == "-" ? "standard input" : path, [&] {
        if (path == "-") {
            data = ReadFd(STDIN_FILENO, path);
            return;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) RaiseInOutError(errno, path);
        try {
            data = ReadFd(fd, path);
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
    });
    return data;
}

LcdChar ReadCharFile(const std::string& path) {
    LcdChar c;
    c.source = path;
    c.name = SanitiseIdentifier(std::filesystem::path(path).stem().string());
    OnPath(path, [&] { ReadDefinitionFile(path, c.pattern, c.mode); });
    return c;
}

void WriteCharFile(const std::string& path, const LcdChar& c) {
    if (path == "-") throw UsageError("a definition file is binary: give -o FILE.LCD");
    OnPath(path, [&] { WriteDefinitionFile(path, c.pattern, c.mode); });
}

}  // namespace cli
