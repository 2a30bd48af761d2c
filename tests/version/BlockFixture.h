#pragma once
// Version blocks for tests, built with the same node writer as the build's host tool, and
// small helpers to damage them on purpose.
#include <QByteArray>
#include <QStringList>
#include <utility>
#include <vector>

#include "VersionNode.h"

namespace fixture {

using verblock::BlockNode;
using verblock::VersionNode;
using Strings = std::vector<std::pair<const char*, const char*>>;

// The string table the program ships, in the order of the program's eleven texts.
inline Strings ShippedStrings() {
    return {{"CompanyName", "Varnello Inc."},
            {"FileDescription", "Celvora EXE"},
            {"FileVersion", "0.9.5.0"},
            {"InternalName", ""},
            {"LegalCopyright", "Copyright (c) 2026 Varnello Inc."},
            {"LegalTrademarks", ""},
            {"OriginalFilename", "Pixmora"},
            {"ProductName", "Celvora"},
            {"ProductVersion", "0.95 (Beta)"},
            {"Comments", "Written by the Celvora developers"},
            {"Pre-Release", "Yes"}};
}

inline QStringList Values(const Strings& strings) {
    QStringList values;
    for (const auto& [key, value] : strings) values << QString::fromLatin1(value);
    return values;
}

inline Strings Without(Strings strings, const char* key) {
    std::erase_if(strings, [&](const auto& kv) { return QByteArray(kv.first) == key; });
    return strings;
}

inline VersionNode StringTable(const char* language, const Strings& strings) {
    VersionNode table = verblock::BlockNode(verblock::Utf16FromAscii(language));
    for (const auto& [key, value] : strings)
        table.children.push_back(
            verblock::TextNode(verblock::Utf16FromAscii(key), verblock::Utf16FromAscii(value)));
    return table;
}

// VS_VERSION_INFO with the fixed info 0.9.5.0, a StringFileInfo holding the given tables
// and the VarFileInfo translation 0x0409, 0x04E4.
inline VersionNode Root(std::vector<VersionNode> tables) {
    verblock::FixedFileInfo fixed;
    fixed.fileVersion[1] = fixed.productVersion[1] = 9;
    fixed.fileVersion[2] = fixed.productVersion[2] = 5;
    fixed.fileFlagsMask = 0x3F;
    fixed.fileFlags = 0x2A;
    fixed.fileOS = 4;
    fixed.fileType = 1;
    VersionNode root =
        verblock::BinaryNode(u"VS_VERSION_INFO", verblock::FixedFileInfoBytes(fixed));
    root.children.push_back(verblock::BlockNode(u"StringFileInfo", std::move(tables)));
    root.children.push_back(verblock::BlockNode(
        u"VarFileInfo", {verblock::BinaryNode(u"Translation", {0x09, 0x04, 0xE4, 0x04})}));
    return root;
}

inline QByteArray Bytes(const VersionNode& node) {
    const std::vector<std::uint8_t> bytes = verblock::Serialize(node);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

inline QByteArray ShippedBlock() {
    return Bytes(Root({StringTable("040904E4", ShippedStrings())}));
}

// Where the node whose key is key starts (its wLength), or -1.
inline qsizetype NodeOffset(const QByteArray& block, const char* key) {
    QByteArray pattern;
    for (const char* p = key;; ++p) {
        pattern.append(*p).append('\0');
        if (!*p) break;
    }
    const qsizetype at = block.indexOf(pattern);
    return at < 0 ? -1 : at - 6;
}

inline void PutWord(QByteArray& block, qsizetype at, quint16 value) {
    block[at] = char(value & 0xFF);
    block[at + 1] = char(value >> 8);
}

// UTF-16LE text, for a sentinel that must never show up in a value.
inline QByteArray Utf16(const char* text) {
    QByteArray out;
    for (const char* p = text; *p; ++p) out.append(*p).append('\0');
    return out;
}

}  // namespace fixture
