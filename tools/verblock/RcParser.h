#pragma once
// Reads the VERSIONINFO statement of a resource script (.rc) into a version block tree.
// The subset understood: one "<id> VERSIONINFO" with its fixed statements (FILEVERSION,
// PRODUCTVERSION, FILEFLAGSMASK, FILEFLAGS, FILEOS, FILETYPE, FILESUBTYPE), then nested
// BLOCK "name" and VALUE "key", "text" | VALUE "key", n, n... between BEGIN/END or { };
// number literals only (decimal, 0x hex, L/U suffix: L makes a VALUE number 32-bit),
// // and /* */ comments, ASCII text with C escapes and "" for a quote.
#include <stdexcept>
#include <string>

#include "VersionNode.h"

namespace verblock {

struct RcError : std::runtime_error {
    RcError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
    int line;
};

// The root node (VS_VERSION_INFO with the fixed info); throws RcError.
VersionNode ParseVersionInfo(const std::string& script);

}  // namespace verblock
