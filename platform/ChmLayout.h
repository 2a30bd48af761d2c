#pragma once
// A check of a .chm file's layout before chmlib reads it. chmlib follows the directory's
// chunk links and entry lengths, and divides by the compression parameters, without
// checking them, so a damaged file could make it loop for ever, read past its buffers
// or crash. Only a file that passes is handed to chmlib.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace platform::chm {

// What the rest of the reader needs to stay inside the file's compressed data.
struct Layout {
    bool compressed = false;         // the compressed section is usable
    quint64 uncompressedLength = 0;  // bytes an object of that section may reach
};

inline constexpr qint64 kMaxDirectorySize = 16 * 1024 * 1024;
inline constexpr quint32 kMaxChunkSize = 64 * 1024;
inline constexpr quint32 kMaxPathLength = 512;  // chmlib's own limit
inline constexpr quint64 kMaxUncompressedLength = 256 * 1024 * 1024;

// The file's layout, or nothing when it is not a .chm file chmlib can safely read.
std::optional<Layout> CheckLayout(const QString& path);

}  // namespace platform::chm
