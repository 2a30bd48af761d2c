#pragma once
// The program's file I/O below the formats: writing a file so that a failure leaves the
// old one as it was, whole-file reads with a bound, and the I/O error every file routine
// raises, with the platform's codes and texts.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

// An I/O failure with the platform's code and text ("File not found", code 2, ...). A text
// that names the file itself ("x.LCD is a folder") says so, so that no caller names it twice.
class EInOutError : public std::runtime_error {
public:
    EInOutError(int code, const std::string& text, bool namesFile = false)
        : std::runtime_error(text), code_(code), namesFile_(namesFile) {}
    int ErrorCode() const { return code_; }
    bool NamesFile() const { return namesFile_; }

private:
    int code_;
    bool namesFile_;
};

// Raises the EInOutError for an operating-system error met on path: ENOENT -> 2 "File not
// found" (3 "Invalid filename" when the folder is missing too), ENOTDIR -> 3, EMFILE -> 4
// "Too many open files", EACCES -> 5 "File access denied", ENOSPC -> 101 "Disk full".
// A few that a bare number would leave a puzzle are named, with the path: EISDIR "PATH is a
// folder", ELOOP "PATH: too many levels of symbolic links", ENXIO and EPIPE "PATH: nothing
// is reading this pipe", EROFS (code 5) "PATH: the file system is read-only". Any other
// n -> n "I/O error n".
[[noreturn]] void RaiseInOutError(int err, const std::string& path);

// Writes size bytes as the whole new content of path, the way a definition file is saved:
// through a temporary file beside it that replaces it only once all is on disk (a link is
// followed, a device or pipe is written in place). A pipe without a reader, or whose reader
// takes nothing, is given waitMs milliseconds (waitMs < 0: as long as it takes), so a window
// never hangs on it. Throws EInOutError.
void WriteFileSafely(const std::string& path, const void* data, std::size_t size, int waitMs = -1);

// Writes all of data to an open descriptor (standard output); path names it in errors.
// On Windows it is switched to binary mode: the bytes as they are, without CR before LF.
void WriteAllTo(int fd, const void* data, std::size_t size, const std::string& path);
// Puts standard error in the same binary mode as WriteAllTo's output, so that messages end
// their lines as the output does and a log of both (2>&1) has one kind of line end.
// Nothing to do where the system's text mode adds nothing.
void UseBinaryErrorStream();
// Everything an open descriptor gives until its end. More than maxSize bytes raise
// EFBIG's "I/O error 27", so an endless stream cannot use up the memory.
std::string ReadAllFrom(int fd, const std::string& path, std::size_t maxSize);
// All of the file at path, with the same bound. A pipe or terminal that gives nothing more
// for waitMs milliseconds counts as ended there (waitMs < 0: wait as long as it takes).
std::string ReadFileWhole(const std::string& path, std::size_t maxSize, int waitMs = -1);
// Up to size bytes from the start of the file at path; returns how many it got (fewer at
// its end). A pipe or terminal that gives nothing for waitMs milliseconds counts as ended
// there, so a window never hangs on it; waitMs < 0 waits as long as it takes.
std::size_t ReadFileStart(const std::string& path, void* buffer, std::size_t size, int waitMs);

}  // namespace platform
