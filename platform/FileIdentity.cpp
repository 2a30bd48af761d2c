#include "FileIdentity.h"

#include <sys/stat.h>

namespace platform {
namespace {

FileIdentity Of(const struct stat& st) {
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), S_ISREG(st.st_mode)};
}

}  // namespace

std::optional<FileIdentity> IdentifyPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return Of(st);
}

std::optional<FileIdentity> IdentifyDescriptor(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return Of(st);
}

}  // namespace platform
