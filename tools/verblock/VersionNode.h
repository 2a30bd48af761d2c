#pragma once
// One node of a version block (VS_VERSIONINFO and its children) and its binary form:
// wLength, wValueLength, wType, the UTF-16LE key with its NUL, padding to 32 bits, the
// value, then each child padded to 32 bits.
#include <cstdint>
#include <string>
#include <vector>

namespace verblock {

struct VersionNode {
    std::u16string key;
    bool text = false;                // wType 1: the value is UTF-16 text, counted in characters
    std::vector<std::uint8_t> value;  // raw bytes as stored
    std::vector<VersionNode> children;
};

// A text value as the resource compiler stores it: cut at its first NUL, one NUL added.
VersionNode TextNode(const std::u16string& key, const std::u16string& text);
// A value of whole bytes (the fixed info, a translation list).
VersionNode BinaryNode(const std::u16string& key, std::vector<std::uint8_t> bytes);
// BLOCK "key": a text-typed node without a value of its own.
VersionNode BlockNode(const std::u16string& key, std::vector<VersionNode> children = {});

// The fixed file info (VS_FIXEDFILEINFO): thirteen little-endian double words.
struct FixedFileInfo {
    std::uint16_t fileVersion[4] = {0, 0, 0, 0};
    std::uint16_t productVersion[4] = {0, 0, 0, 0};
    std::uint32_t fileFlagsMask = 0, fileFlags = 0, fileOS = 0, fileType = 0, fileSubtype = 0;
};
std::vector<std::uint8_t> FixedFileInfoBytes(const FixedFileInfo& info);

// The node and its children in binary form; throws std::length_error when a node
// outgrows the 16-bit length fields.
std::vector<std::uint8_t> Serialize(const VersionNode& node);

std::u16string Utf16FromAscii(const std::string& text);

}  // namespace verblock
