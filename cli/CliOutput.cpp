#include "CliOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "Identifiers.h"
#include "UsageError.h"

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
        if (path != "-") return WriteFileSafely(path, data.data(), data.size());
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

core::LcdChar ReadCharFile(const std::string& path) {
    core::LcdChar c;
    c.source = path;
    c.name = core::SanitiseIdentifier(std::filesystem::path(path).stem().string());
    OnPath(path, [&] { ReadDefinitionFile(path, c.pattern, c.mode); });
    return c;
}

void WriteCharFile(const std::string& path, const core::LcdChar& c) {
    if (path == "-") throw core::UsageError("a definition file is binary: give -o FILE.LCD");
    OnPath(path, [&] { WriteDefinitionFile(path, c.pattern, c.mode); });
}

}  // namespace cli
