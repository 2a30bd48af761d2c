#include "CliOutput.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "FileIdentity.h"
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

// The file behind path ("-": the descriptor fd); nothing when there is none.
std::optional<platform::FileIdentity> Identify(const std::string& path, int fd) {
    return path == "-" ? platform::IdentifyDescriptor(fd) : platform::IdentifyPath(path);
}

}  // namespace

void WriteOutput(const std::string& path, const std::string& data) {
    OnPath(path == "-" ? "standard output" : path, [&] {
        if (path != "-") return platform::WriteFileSafely(path, data.data(), data.size());
        platform::WriteAllTo(STDOUT_FILENO, data.data(), data.size(), path);
    });
}

std::string ReadInput(const std::string& path, std::size_t limit, const std::string& what) {
    const std::string name = path == "-" ? "standard input" : path;
    std::string data;
    try {
        OnPath(name, [&] {
            data = path == "-" ? platform::ReadAllFrom(STDIN_FILENO, path, limit)
                               : platform::ReadFileWhole(path, limit);
        });
    } catch (const FileError& e) {
        // The bounded reader's one way of saying that there was more than limit.
        if (e.ErrorCode() != EFBIG) throw;
        throw core::UsageError(name + ": " + what + " is larger than " + SizeText(limit));
    }
    return data;
}

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = 1024 * 1024;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                             : std::to_string(bytes) + " bytes";
}

void RefuseOutputAmongInputs(const std::string& output, const std::vector<std::string>& inputs) {
    const auto out = Identify(output, STDOUT_FILENO);
    if (!out || !out->regular) return;
    const std::string outputText = output == "-" ? "standard output" : "the output " + output;
    for (const std::string& input : inputs) {
        const auto in = Identify(input, STDIN_FILENO);
        if (!in || !in->SameFileAs(*out)) continue;
        const std::string inputText = input == "-" ? "standard input" : "the input " + input;
        throw core::UsageError(
            outputText +
            (input == output ? " is also the input" : " is the same file as " + inputText) +
            ": writing it would destroy the input; choose another output");
    }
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
