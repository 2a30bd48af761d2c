#pragma once
// Our stand-ins for the Windows version-information functions. A file's version block is
// the VS_VERSIONINFO tree that the program's executable carries in its ELF section
// ".celvora_version" (see resources/version). Everything here is bounded by the real size
// of the file and of the block: damaged lengths are clamped, never trusted.
#include <QString>
#include <QtGlobal>

namespace platform {

// The name of the ELF section that holds the version block.
inline constexpr char kVersionSectionName[] = ".celvora_version";

// The path that opens the running program's executable, even when it was replaced or
// deleted while running.
QString RunningExecutablePath();

// The size of path's version block, or 0 when the file has none (or is no readable ELF
// file). *handle is set to 0, as on Windows; it is only handed on to GetFileVersionInfo.
quint32 GetFileVersionInfoSize(const QString& path, quint32* handle);

// Reads up to size bytes of path's version block into data; the rest of data, if the
// block is shorter, is zero-filled. False when the file has no block any more.
bool GetFileVersionInfo(const QString& path, quint32 handle, quint32 size, void* data);

// Looks subBlock up in the block of blockSize bytes: "\" gives the fixed file info,
// "\VarFileInfo\Translation" the translation list, "\StringFileInfo\040904E4\Key" a
// text. Keys match case-insensitively. On success *value points into the block and *len
// is the value's length, in UTF-16 characters for texts and in bytes otherwise, cut to
// what the block really holds.
bool VerQueryValue(const void* block, quint32 blockSize, const QString& subBlock,
                   const void** value, quint32* len);

}  // namespace platform
