// Reads with a bound: on the size of what an endless stream may give, and on the time a
// pipe or terminal may keep a window waiting.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "SafeWrite.h"

namespace platform {

namespace {

// What fd gives until its end, or until a non-blocking fd has given nothing new for the
// time left before deadline (waitMs < 0: no deadline).
std::string ReadAllWithin(int fd, const std::string& path, std::size_t maxSize, int waitMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && waitMs >= 0) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd p{fd, POLLIN, 0};
            if (left > 0 && ::poll(&p, 1, int(left)) > 0) continue;
            return data;  // nothing more came in time: what came is all there is
        }
        if (n < 0) RaiseInOutError(errno, path);
        if (n == 0) return data;
        if (static_cast<std::size_t>(n) > maxSize - data.size()) RaiseInOutError(EFBIG, path);
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string ReadAllFrom(int fd, const std::string& path, std::size_t maxSize) {
    return ReadAllWithin(fd, path, maxSize, -1);
}

std::string ReadFileWhole(const std::string& path, std::size_t maxSize, int waitMs) {
    // O_NONBLOCK keeps a pipe without a writer from hanging the open; it stays set only
    // while the wait is bounded.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) RaiseInOutError(errno, path);
    if (waitMs < 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string data;
    try {
        data = ReadAllWithin(fd, path, maxSize, waitMs);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return data;
}

std::size_t ReadFileStart(const std::string& path, void* buffer, std::size_t size, int waitMs) {
    // O_NONBLOCK keeps a pipe without a writer from hanging the open; it stays set only
    // while the wait is bounded.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) RaiseInOutError(errno, path);
    if (waitMs < 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && waitMs >= 0) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) break;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, int(left)) == 0) break;  // nothing came in time
            continue;
        }
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            RaiseInOutError(err, path);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && got == size) RaiseInOutError(errno, path);
    return got;
}

}  // namespace platform
