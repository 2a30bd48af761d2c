// The version-information functions on Windows are the system's own (version.dll): the
// block is the executable's VERSIONINFO resource, which the resource compiler built from
// the same version data as the Linux block.
#include <windows.h>

#include <QCoreApplication>
#include <vector>

#include "VersionApi.h"
#include "WinText.h"

// <windows.h> names the system's functions through macros (VerQueryValue is VerQueryValueW):
// without these the definitions below would take the wide names, not the ones declared.
#undef GetFileVersionInfoSize
#undef GetFileVersionInfo
#undef VerQueryValue

namespace platform {

QString RunningExecutablePath() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return QCoreApplication::applicationFilePath();
        if (n < path.size()) return win::FromWide(path.data(), n);
        path.resize(path.size() * 2);
    }
}

quint32 GetFileVersionInfoSize(const QString& path, quint32* handle) {
    const std::wstring name = win::Wide(path);
    DWORD h = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(name.c_str(), &h);
    if (handle) *handle = h;
    return size;
}

bool GetFileVersionInfo(const QString& path, quint32 handle, quint32 size, void* data) {
    const std::wstring name = win::Wide(path);
    return ::GetFileVersionInfoW(name.c_str(), handle, size, data) != 0;
}

// The system's lookup knows the block's own lengths; blockSize only says the block is
// there at all.
bool VerQueryValue(const void* block, quint32 blockSize, const QString& subBlock,
                   const void** value, quint32* len) {
    if (!block || blockSize == 0) return false;
    const std::wstring path = win::Wide(subBlock);
    void* found = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block, path.c_str(), &found, &length) || !found) return false;
    *value = found;
    *len = length;
    return true;
}

}  // namespace platform
