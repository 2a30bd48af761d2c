#pragma once
// Which file a path or an open descriptor is, so that two names of one file (links, or
// the same path written twice) can be told apart from two files.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileIdentity {
    std::uint64_t device = 0;  // the file system it is on
    std::uint64_t file = 0;    // the file within it
    bool regular = false;      // a plain file (not a folder, device or pipe)
    bool SameFileAs(const FileIdentity& other) const {
        return device == other.device && file == other.file;
    }
};

// Nothing when there is no such file (or it cannot be looked at).
std::optional<FileIdentity> IdentifyPath(const std::string& path);
std::optional<FileIdentity> IdentifyDescriptor(int fd);

}  // namespace platform
