#pragma once
// Files in and out of the tool. Failures raise FileError: the program's own I/O error
// ("File not found", "Disk full", ...) together with the path it happened on.
#include <cstddef>
#include <string>
#include <vector>

#include "DefinitionFile.h"
#include "LcdChar.h"

namespace cli {

class FileError : public platform::EInOutError {
public:
    FileError(std::string path, const platform::EInOutError& error)
        : platform::EInOutError(error.ErrorCode(), error.what(), error.NamesFile()),
          path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Writes data to standard output for "-"; otherwise to a temporary file beside path that
// then replaces it, so a failed write leaves an old file as it was. Devices and pipes are
// written in place.
void WriteOutput(const std::string& path, const std::string& data);
// All of a file, or of standard input for "-". More than limit bytes is refused as bad
// input, before more is read: "LIST: the file list is larger than 64 MiB", with what
// naming the input.
std::string ReadInput(const std::string& path, std::size_t limit, const std::string& what);
// "64 MiB": a limit as the messages give it.
std::string SizeText(std::size_t bytes);
// Refuses (UsageError) an output that is one of the inputs, by any name or link, as writing
// it would destroy what is being read. "-" is standard output, among the inputs standard
// input. Devices and pipes are never refused: writing them destroys nothing.
void RefuseOutputAmongInputs(const std::string& output, const std::vector<std::string>& inputs);
// A character from a definition file, named after the file (sanitised to an identifier).
core::LcdChar ReadCharFile(const std::string& path);
// Writes a definition file; "-" is refused, as the format is binary.
void WriteCharFile(const std::string& path, const core::LcdChar& c);

}  // namespace cli
