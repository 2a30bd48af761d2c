#include "CliOutput.h"

#include <unistd.h>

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
    } catch (const platform::EInOutError& e) {
        throw FileError(path, e);
    }
}

// Far beyond any character definition or list of file names.
constexpr std::size_t kMaxInputSize = 64 * 1024 * 1024;

}  // namespace

void WriteOutput(const std::string& path, const std::string& data) {
    OnPath(path == "-" ? "standard output" : path, [&] {
        if (path != "-") return platform::WriteFileSafely(path, data.data(), data.size());
        platform::WriteAllTo(STDOUT_FILENO, data.data(), data.size(), path);
    });
}

std::string ReadInput(const std::string& path) {
    std::string data;
    OnPath(path == "-" ? "standard input" : path, [&] {
        data = path == "-" ? platform::ReadAllFrom(STDIN_FILENO, path, kMaxInputSize)
                           : platform::ReadFileWhole(path, kMaxInputSize);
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
