#pragma once
// Files in and out of the tool. Failures raise FileError: the program's own I/O error
// ("File not found", "Disk full", ...) together with the path it happened on.
#include <string>
#include <vector>

#include "DefinitionFile.h"
#include "LcdChar.h"

namespace cli {

class FileError : public platform::EInOutError {
public:
    FileError(std::string path, const platform::EInOutError& error)
        : platform::EInOutError(error.ErrorCode(), error.what()), path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Writes data to standard output for "-"; otherwise to a temporary file beside path that
// then replaces it, so a failed write leaves an old file as it was. Devices and pipes are
// written in place.
void WriteOutput(const std::string& path, const std::string& data);
// All of a file, or of standard input for "-"; more than 64 MiB is refused (I/O error 27).
std::string ReadInput(const std::string& path);
// A character from a definition file, named after the file (sanitised to an identifier).
core::LcdChar ReadCharFile(const std::string& path);
// Writes a definition file; "-" is refused, as the format is binary.
void WriteCharFile(const std::string& path, const core::LcdChar& c);

}  // namespace cli
