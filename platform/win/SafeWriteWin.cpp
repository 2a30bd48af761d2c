// The program's file I/O on Windows. A save writes a temporary file beside the target,
// flushes it to disk and moves it over the target in one step (MoveFileExW), so a failed
// save leaves the old file whole. Devices (NUL, COM1, a console) and pipes are written in
// place. Errors carry the platform's I/O codes and texts: the Windows error codes that
// the run-time library's I/O errors are made of.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "SafeWrite.h"
#include "WinText.h"

namespace platform {
namespace {

[[noreturn]] void FailWindows(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
            throw EInOutError(2, "File not found");
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
        case ERROR_INVALID_DRIVE:
        case ERROR_FILENAME_EXCED_RANGE:
            throw EInOutError(3, "Invalid filename");
        case ERROR_TOO_MANY_OPEN_FILES:
            throw EInOutError(4, "Too many open files");
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            throw EInOutError(5, "File access denied");
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            throw EInOutError(101, "Disk full");
        default:
            throw EInOutError(int(code), "I/O error " + std::to_string(code));
    }
}

// FailWindows for a failure met on path, naming the path where the code alone would leave
// a puzzle: a folder (which opens as "access denied") and a loop of links.
[[noreturn]] void FailWindowsOn(DWORD code, const std::wstring& name, const std::string& path) {
    if (code == ERROR_CANT_RESOLVE_FILENAME)
        throw EInOutError(int(code), path + ": too many levels of symbolic links", true);
    if (code == ERROR_ACCESS_DENIED) {
        const DWORD attributes = ::GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            throw EInOutError(int(code), path + " is a folder", true);
    }
    FailWindows(code);
}

// The run-time library's descriptors (standard input and output) report errno: the
// errors that have a Windows code get its text, the others are "I/O error N".
[[noreturn]] void FailErrno(int err) {
    static constexpr std::pair<int, DWORD> kAsWindows[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND},      {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES}, {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
        {EACCES, ERROR_ACCESS_DENIED},       {EPERM, ERROR_ACCESS_DENIED},
        {ENOSPC, ERROR_DISK_FULL},
    };
    for (const auto& [errnoValue, code] : kAsWindows)
        if (errnoValue == err) FailWindows(code);
    throw EInOutError(err, "I/O error " + std::to_string(err));
}

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (valid()) ::CloseHandle(h_);
    }
    Handle(Handle&& other) noexcept : h_(std::exchange(other.h_, INVALID_HANDLE_VALUE)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&&) = delete;
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    bool close() {
        const HANDLE h = std::exchange(h_, INVALID_HANDLE_VALUE);
        return ::CloseHandle(h) != 0;
    }

private:
    HANDLE h_;
};

bool WriteAllToHandle(HANDLE h, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : DWORD(size);
        DWORD written = 0;
        if (!::WriteFile(h, data, chunk, &written, nullptr)) return false;
        if (written == 0) {
            ::SetLastError(ERROR_DISK_FULL);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

std::wstring FolderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    return path.substr(0, slash + 1);
}

// A temporary beside the target, created new; a save that dies leaves it behind under
// this name, so it can be told from the user's own files.
Handle CreateTemporary(const std::wstring& folder, std::wstring* name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint64 token = QRandomGenerator::system()->generate64();
        *name = folder + L".celvora-save-" + std::to_wstring(token) + L".tmp";
        Handle h(::CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (h.valid() || ::GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return Handle(INVALID_HANDLE_VALUE);
}

void ReplaceWholly(const std::wstring& target, const std::uint8_t* data, std::size_t size) {
    std::wstring tempName;
    Handle temp = CreateTemporary(FolderOf(target), &tempName);
    if (!temp.valid()) FailWindows(::GetLastError());
    auto fail = [&](DWORD code) {
        temp.close();
        ::DeleteFileW(tempName.c_str());
        FailWindows(code);
    };
    if (!WriteAllToHandle(temp.get(), data, size) || !::FlushFileBuffers(temp.get()))
        fail(::GetLastError());
    if (!temp.close()) fail(::GetLastError());
    // A read-only target refuses the move, as it refuses a write.
    if (!::MoveFileExW(tempName.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(tempName.c_str());
        FailWindows(code);
    }
}

}  // namespace

void WriteFileSafely(const std::string& path, const void* data, std::size_t size, int waitMs) {
    (void)waitMs;  // a pipe's writes on Windows do not wait for its reader to take them
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::wstring target = win::Wide(path);
    if (target.empty()) FailWindows(ERROR_PATH_NOT_FOUND);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        FailWindowsOn(ERROR_ACCESS_DENIED, target, path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        FailWindows(ERROR_ACCESS_DENIED);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = ::GetLastError();
        if (code != ERROR_FILE_NOT_FOUND) {
            // Devices have no attributes to show but open all the same.
            Handle device(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        0, nullptr));
            if (!device.valid()) FailWindowsOn(code, target, path);
            if (!WriteAllToHandle(device.get(), bytes, size)) FailWindows(::GetLastError());
            return;
        }
        return ReplaceWholly(target, bytes, size);
    }
    {
        Handle existing(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
        if (!existing.valid()) FailWindows(::GetLastError());
        if (::GetFileType(existing.get()) != FILE_TYPE_DISK) {
            if (!WriteAllToHandle(existing.get(), bytes, size)) FailWindows(::GetLastError());
            return;
        }
    }
    ReplaceWholly(target, bytes, size);
}

void RaiseInOutError(int err, const std::string& path) {
    (void)path;
    FailErrno(err);
}

void WriteAllTo(int fd, const void* data, std::size_t size, const std::string& path) {
    (void)path;
    ::_setmode(fd, _O_BINARY);  // the bytes as they are, without CR before each LF
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const unsigned chunk = size > 0x40000000 ? 0x40000000u : unsigned(size);
        const int n = ::_write(fd, bytes, chunk);
        if (n < 0) FailErrno(errno);
        if (n == 0) FailErrno(ENOSPC);
        bytes += n;
        size -= std::size_t(n);
    }
}

void UseBinaryErrorStream() {
    std::fflush(stderr);
    ::_setmode(_fileno(stderr), _O_BINARY);
}

std::string ReadAllFrom(int fd, const std::string& path, std::size_t maxSize) {
    (void)path;
    ::_setmode(fd, _O_BINARY);
    std::string data;
    char buffer[65536];
    for (;;) {
        const int n = ::_read(fd, buffer, sizeof buffer);
        if (n < 0) FailErrno(errno);
        if (n == 0) return data;
        if (std::size_t(n) > maxSize - data.size()) FailErrno(EFBIG);
        data.append(buffer, std::size_t(n));
    }
}

namespace {

// Opens path for reading; other programs may go on reading and writing it.
Handle OpenForReading(const std::string& path) {
    const std::wstring name = win::Wide(path);
    Handle h(::CreateFileW(name.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) FailWindowsOn(::GetLastError(), name, path);
    return h;
}

// Up to size bytes; a pipe that ends (its writer gone) ends the read as a file's end does.
std::size_t ReadUpTo(HANDLE h, char* buffer, std::size_t size) {
    DWORD got = 0;
    if (!::ReadFile(h, buffer, DWORD(size), &got, nullptr)) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0;
        FailWindows(code);
    }
    return got;
}

}  // namespace

std::string ReadFileWhole(const std::string& path, std::size_t maxSize, int waitMs) {
    (void)waitMs;
    const Handle h = OpenForReading(path);
    std::string data;
    char buffer[65536];
    for (;;) {
        const std::size_t n = ReadUpTo(h.get(), buffer, sizeof buffer);
        if (n == 0) return data;
        if (n > maxSize - data.size()) FailErrno(EFBIG);
        data.append(buffer, n);
    }
}

std::size_t ReadFileStart(const std::string& path, void* buffer, std::size_t size, int waitMs) {
    (void)waitMs;
    const Handle h = OpenForReading(path);
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < size) {
        const std::size_t n = ReadUpTo(h.get(), bytes + got, size - got);
        if (n == 0) break;
        got += n;
    }
    return got;
}

}  // namespace platform
