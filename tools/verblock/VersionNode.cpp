#include "VersionNode.h"

#include <stdexcept>

namespace verblock {

namespace {

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, std::size_t value) {
    if (value > 0xFFFF) throw std::length_error("version block node longer than 65535 bytes");
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void AppendDword(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PadTo32Bits(std::vector<std::uint8_t>& out) {
    while (out.size() % 4 != 0) out.push_back(0);
}

// Offsets are relative to the start of the whole block, which is itself 32-bit aligned.
void Append(std::vector<std::uint8_t>& out, const VersionNode& node) {
    const std::size_t start = out.size();
    out.resize(start + 6, 0);
    for (char16_t c : node.key) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    PadTo32Bits(out);
    out.insert(out.end(), node.value.begin(), node.value.end());
    for (const VersionNode& child : node.children) {
        PadTo32Bits(out);
        Append(out, child);
    }
    PutWord(out, start, out.size() - start);
    PutWord(out, start + 2, node.text ? node.value.size() / 2 : node.value.size());
    PutWord(out, start + 4, node.text ? 1 : 0);
}

}  // namespace

VersionNode TextNode(const std::u16string& key, const std::u16string& text) {
    VersionNode node{key, true, {}, {}};
    for (char16_t c : text.substr(0, text.find(u'\0'))) {
        node.value.push_back(static_cast<std::uint8_t>(c & 0xFF));
        node.value.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    node.value.push_back(0);
    node.value.push_back(0);
    return node;
}

VersionNode BinaryNode(const std::u16string& key, std::vector<std::uint8_t> bytes) {
    return VersionNode{key, false, std::move(bytes), {}};
}

VersionNode BlockNode(const std::u16string& key, std::vector<VersionNode> children) {
    return VersionNode{key, true, {}, std::move(children)};
}

std::vector<std::uint8_t> FixedFileInfoBytes(const FixedFileInfo& info) {
    auto high = [](const std::uint16_t(&v)[4]) { return std::uint32_t{v[0]} << 16 | v[1]; };
    auto low = [](const std::uint16_t(&v)[4]) { return std::uint32_t{v[2]} << 16 | v[3]; };
    std::vector<std::uint8_t> out;
    AppendDword(out, 0xFEEF04BD);
    AppendDword(out, 0x00010000);
    AppendDword(out, high(info.fileVersion));
    AppendDword(out, low(info.fileVersion));
    AppendDword(out, high(info.productVersion));
    AppendDword(out, low(info.productVersion));
    AppendDword(out, info.fileFlagsMask);
    AppendDword(out, info.fileFlags);
    AppendDword(out, info.fileOS);
    AppendDword(out, info.fileType);
    AppendDword(out, info.fileSubtype);
    AppendDword(out, 0);  // file date, high and low
    AppendDword(out, 0);
    return out;
}

std::vector<std::uint8_t> Serialize(const VersionNode& node) {
    std::vector<std::uint8_t> out;
    Append(out, node);
    return out;
}

std::u16string Utf16FromAscii(const std::string& text) {
    std::u16string out;
    for (unsigned char c : text) out.push_back(c);
    return out;
}

}  // namespace verblock
