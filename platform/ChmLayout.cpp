#include "ChmLayout.h"

#include <QByteArray>
#include <QFile>
#include <vector>

namespace platform::chm {

namespace {

// Sizes and names from the published layout of the ITSF container.
constexpr qint64 kItsfHeaderSize = 0x60;
constexpr qint64 kItspHeaderSize = 0x54;
constexpr quint32 kPmglHeaderSize = 0x14;
constexpr quint32 kPmgiHeaderSize = 0x08;
constexpr quint64 kLzxFrameSize = 0x8000;
constexpr quint64 kLzxBlockSlack = 6144;  // chmlib's room for one compressed block
const QByteArray kResetTable =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable";
const QByteArray kContent = "::DataSpace/Storage/MSCompressed/Content";
const QByteArray kControlData = "::DataSpace/Storage/MSCompressed/ControlData";

quint32 U32(const char* p) {
    const auto* b = reinterpret_cast<const uchar*>(p);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}
quint64 U64(const char* p) {
    return quint64(U32(p)) | quint64(U32(p + 4)) << 32;
}
qint32 I32(const char* p) {
    return static_cast<qint32>(U32(p));
}

// Reads the variable-length numbers and names of directory entries inside [pos, end).
class EntryReader {
public:
    EntryReader(const char* pos, const char* end) : pos_(pos), end_(end) {}
    bool AtEnd() const { return pos_ >= end_; }
    bool Number(quint64& value) {
        value = 0;
        for (int i = 0; i < 9 && pos_ < end_; ++i) {
            const auto byte = static_cast<uchar>(*pos_++);
            value = value << 7 | (byte & 0x7F);
            if (byte < 0x80) return true;
        }
        return false;
    }
    bool Name(QByteArray& name) {
        quint64 length = 0;
        if (!Number(length) || length == 0 || length > kMaxPathLength) return false;
        if (length > quint64(end_ - pos_)) return false;
        name = QByteArray(pos_, qsizetype(length));
        pos_ += length;
        return true;
    }

private:
    const char* pos_;
    const char* end_;
};

struct Entry {
    QByteArray name;
    quint64 space = 0, start = 0, length = 0;
};

struct Directory {
    QByteArray bytes;
    quint32 chunkSize = 0, chunks = 0;
    const char* Chunk(quint32 i) const { return bytes.constData() + qsizetype(i) * chunkSize; }
    bool IsChunk(qint64 i) const { return i >= 0 && i < qint64(chunks); }
    QByteArray Signature(quint32 i) const { return QByteArray(Chunk(i), 4); }
};

bool ReadAt(QFile& file, quint64 offset, qint64 size, QByteArray& out) {
    if (size < 0 || offset > quint64(file.size()) || size > file.size() - qint64(offset))
        return false;
    if (!file.seek(qint64(offset))) return false;
    out = file.read(size);
    return out.size() == size;
}

bool ParseListingChunk(const Directory& dir, quint32 i, std::vector<Entry>& entries) {
    const char* chunk = dir.Chunk(i);
    const quint32 freeSpace = U32(chunk + 4);
    if (freeSpace > dir.chunkSize - kPmglHeaderSize) return false;
    EntryReader reader(chunk + kPmglHeaderSize, chunk + dir.chunkSize - freeSpace);
    while (!reader.AtEnd()) {
        Entry entry;
        if (!reader.Name(entry.name) || !reader.Number(entry.space) ||
            !reader.Number(entry.start) || !reader.Number(entry.length))
            return false;
        entries.push_back(entry);
    }
    return true;
}

bool ParseIndexChunk(const Directory& dir, quint32 i, std::vector<quint32>& children) {
    const char* chunk = dir.Chunk(i);
    const quint32 freeSpace = U32(chunk + 4);
    if (freeSpace > dir.chunkSize - kPmgiHeaderSize) return false;
    EntryReader reader(chunk + kPmgiHeaderSize, chunk + dir.chunkSize - freeSpace);
    while (!reader.AtEnd()) {
        QByteArray name;
        quint64 child = 0;
        if (!reader.Name(name) || !reader.Number(child) || !dir.IsChunk(qint64(child)))
            return false;
        children.push_back(quint32(child));
    }
    return true;
}

// The listing chain from the head must end, and the index tree must have no cycle: chmlib
// walks both until it reaches the end marker.
bool LinksEnd(const Directory& dir, qint32 head, qint32 root,
              const std::vector<std::vector<quint32>>& children) {
    std::vector<char> seen(dir.chunks, 0);
    for (qint64 i = head; i != -1; i = I32(dir.Chunk(quint32(i)) + 0x10)) {
        if (!dir.IsChunk(i) || seen[size_t(i)] || dir.Signature(quint32(i)) != "PMGL") return false;
        seen[size_t(i)] = 1;
    }
    enum : char { kNew, kOpen, kDone };
    std::vector<char> state(dir.chunks, kNew);
    std::vector<std::pair<quint32, size_t>> path{{quint32(root < 0 ? head : root), 0}};
    state[path.back().first] = kOpen;
    while (!path.empty()) {
        auto& [node, next] = path.back();
        if (next == children[node].size()) {
            state[node] = kDone;
            path.pop_back();
            continue;
        }
        const quint32 child = children[node][next++];
        if (state[child] == kOpen) return false;
        if (state[child] == kNew) {
            state[child] = kOpen;
            path.emplace_back(child, 0);
        }
    }
    return true;
}

const Entry* Find(const std::vector<Entry>& entries, const QByteArray& name, bool& twice) {
    const Entry* found = nullptr;
    for (const Entry& entry : entries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        twice = twice || found;
        found = &entry;
    }
    return found;
}

bool ReadObject(QFile& file, quint64 dataOffset, const Entry& entry, QByteArray& out) {
    if (entry.start > quint64(file.size()) || entry.length > quint64(file.size())) return false;
    return ReadAt(file, dataOffset + entry.start, qint64(entry.length), out);
}

// The LZX parameters chmlib divides by and sizes its buffers with.
bool CompressionSound(QFile& file, quint64 dataOffset, const Entry& resetTable,
                      const Entry& content, const Entry& control, Layout& layout) {
    QByteArray data;
    if (control.length < 0x18 || control.length > 256) return false;
    if (!ReadObject(file, dataOffset, control, data) || data.mid(4, 4) != "LZXC") return false;
    const quint32 version = U32(data.constData() + 8);
    quint32 resetInterval = U32(data.constData() + 0x0C);
    quint32 windowSize = U32(data.constData() + 0x10);
    const quint32 windowsPerReset = U32(data.constData() + 0x14);
    if (version == 2) {
        resetInterval *= 0x8000;
        windowSize *= 0x8000;
    }
    if (windowSize < (1u << 15) || windowSize > (1u << 21) || (windowSize & (windowSize - 1)))
        return false;
    if (resetInterval == 0 || resetInterval % (windowSize / 2) != 0) return false;
    if (resetInterval / (windowSize / 2) * windowsPerReset == 0) return false;

    if (resetTable.length < 0x28 || resetTable.length > kMaxDirectorySize) return false;
    if (!ReadObject(file, dataOffset, resetTable, data) || U32(data.constData()) != 2) return false;
    const quint64 blocks = U32(data.constData() + 4);
    const quint64 tableOffset = U32(data.constData() + 0x0C);
    const quint64 uncompressed = U64(data.constData() + 0x10);
    const quint64 compressed = U64(data.constData() + 0x18);
    const quint64 blockSize = U64(data.constData() + 0x20);
    if (blockSize != kLzxFrameSize || blocks == 0) return false;
    if (blocks > kMaxUncompressedLength / blockSize + 1) return false;
    if (tableOffset + blocks * 8 > quint64(data.size())) return false;
    if (uncompressed > blocks * blockSize || compressed > content.length) return false;
    for (quint64 i = 0; i < blocks; ++i) {
        const quint64 start = U64(data.constData() + tableOffset + i * 8);
        const quint64 end =
            i + 1 < blocks ? U64(data.constData() + tableOffset + i * 8 + 8) : compressed;
        if (start > end || end > compressed || end - start > blockSize + kLzxBlockSlack)
            return false;
    }
    layout.compressed = true;
    layout.uncompressedLength = uncompressed;
    return true;
}

}  // namespace

std::optional<Layout> CheckLayout(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray header;
    if (!ReadAt(file, 0, kItsfHeaderSize, header) || !header.startsWith("ITSF"))
        return std::nullopt;
    const qint32 version = I32(header.constData() + 4);
    const qint32 headerSize = I32(header.constData() + 8);
    if (!(version == 2 && headerSize >= 0x58) && !(version == 3 && headerSize >= 0x60))
        return std::nullopt;
    const quint64 dirOffset = U64(header.constData() + 0x48);
    const quint64 dirLength = U64(header.constData() + 0x50);
    const quint64 dataOffset =
        version == 3 ? U64(header.constData() + 0x58) : dirOffset + dirLength;
    if (dirOffset > quint64(file.size()) || dataOffset > quint64(file.size())) return std::nullopt;

    QByteArray itsp;
    if (!ReadAt(file, dirOffset, kItspHeaderSize, itsp) || !itsp.startsWith("ITSP") ||
        I32(itsp.constData() + 4) != 1 || I32(itsp.constData() + 8) != kItspHeaderSize)
        return std::nullopt;
    Directory dir;
    dir.chunkSize = U32(itsp.constData() + 0x10);
    dir.chunks = U32(itsp.constData() + 0x2C);
    const qint32 root = I32(itsp.constData() + 0x1C);
    const qint32 head = I32(itsp.constData() + 0x20);  // the first listing chunk
    if (dir.chunkSize < 0x40 || dir.chunkSize > kMaxChunkSize || dir.chunks == 0 ||
        qint64(dir.chunks) * dir.chunkSize > kMaxDirectorySize)
        return std::nullopt;
    if (!dir.IsChunk(head) || (root >= 0 && !dir.IsChunk(root))) return std::nullopt;
    if (!ReadAt(file, dirOffset + kItspHeaderSize, qint64(dir.chunks) * dir.chunkSize, dir.bytes))
        return std::nullopt;

    std::vector<Entry> entries;
    std::vector<std::vector<quint32>> children(dir.chunks);
    for (quint32 i = 0; i < dir.chunks; ++i) {
        const QByteArray signature = dir.Signature(i);
        if (signature == "PMGL" && !ParseListingChunk(dir, i, entries)) return std::nullopt;
        if (signature == "PMGI" && !ParseIndexChunk(dir, i, children[i])) return std::nullopt;
    }
    if (!LinksEnd(dir, head, root, children)) return std::nullopt;

    Layout layout;
    bool twice = false;
    const Entry* resetTable = Find(entries, kResetTable, twice);
    const Entry* content = Find(entries, kContent, twice);
    const Entry* control = Find(entries, kControlData, twice);
    if (twice) return std::nullopt;
    if (resetTable && content && control && resetTable->space == 0 && content->space == 0 &&
        control->space == 0 &&
        !CompressionSound(file, dataOffset, *resetTable, *content, *control, layout))
        return std::nullopt;

    // Every object must lie inside its section: a file cut short is damaged as a whole.
    const quint64 dataSize = quint64(file.size()) - dataOffset;
    for (const Entry& entry : entries) {
        const quint64 section = entry.space == 0 ? dataSize : layout.uncompressedLength;
        if (entry.space > 1 || (entry.space == 1 && !layout.compressed)) {
            if (entry.space > 1 || entry.length > 0) return std::nullopt;
            continue;
        }
        if (entry.start > section || entry.length > section - entry.start) return std::nullopt;
    }
    return layout;
}

}  // namespace platform::chm
