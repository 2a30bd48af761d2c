// Windows has no inode in stat(): a file is its volume's serial number and its file index.
#include <io.h>
#include <windows.h>

#include "FileIdentity.h"
#include "WinText.h"

namespace platform {
namespace {

std::optional<FileIdentity> OfHandle(HANDLE h) {
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    const DWORD type = ::GetFileType(h);
    if (type != FILE_TYPE_DISK) return FileIdentity{};  // a pipe, console or device
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info)) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow,
                        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)};
}

}  // namespace

std::optional<FileIdentity> IdentifyPath(const std::string& path) {
    const std::wstring name = win::Wide(path);
    // No access asked for: only the file's information is read. Folders open only with
    // backup semantics.
    const HANDLE h =
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const auto identity = OfHandle(h);
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    return identity;
}

std::optional<FileIdentity> IdentifyDescriptor(int fd) {
    return OfHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)));
}

}  // namespace platform
