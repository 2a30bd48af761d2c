#include "VersionApi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QStringView>
#include <QtEndian>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {

namespace {

// ---- ELF section table ----

// A version block's lengths are 16-bit: a bigger section is not one.
constexpr quint64 kMaxBlockSize = 0x10000;
constexpr quint32 kShtNobits = 8;
constexpr quint16 kShnXindex = 0xFFFF;

struct Span {
    quint64 offset = 0, size = 0;
};

class ElfFields {
public:
    ElfFields(bool is64, bool bigEndian) : is64_(is64), big_(bigEndian) {}

    quint64 Get(const uchar* p, int bytes) const {
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i) {
            const int index = big_ ? i : bytes - 1 - i;
            v = v << 8 | p[index];
        }
        return v;
    }
    // A field that is 32-bit in ELF32 and 64-bit in ELF64 (offsets, sizes).
    quint64 Word(const uchar* p) const { return Get(p, is64_ ? 8 : 4); }
    bool Is64() const { return is64_; }

private:
    bool is64_, big_;
};

bool FitsIn(quint64 offset, quint64 size, quint64 total) {
    return offset <= total && size <= total - offset;
}

std::optional<QByteArray> ReadAt(QFile& file, quint64 offset, quint64 size) {
    if (!FitsIn(offset, size, static_cast<quint64>(file.size())) || !file.seek(qint64(offset)))
        return std::nullopt;
    QByteArray bytes = file.read(qint64(size));
    if (quint64(bytes.size()) != size) return std::nullopt;
    return bytes;
}

struct SectionHeader {
    quint32 name = 0, type = 0, link = 0;
    quint64 offset = 0, size = 0;
};

SectionHeader ReadSectionHeader(const ElfFields& f, const uchar* p) {
    SectionHeader h;
    h.name = quint32(f.Get(p, 4));
    h.type = quint32(f.Get(p + 4, 4));
    h.offset = f.Word(p + (f.Is64() ? 24 : 16));
    h.size = f.Word(p + (f.Is64() ? 32 : 20));
    h.link = quint32(f.Get(p + (f.Is64() ? 40 : 24), 4));
    return h;
}

// The file span of the named section, every offset checked against the file's size.
std::optional<Span> FindElfSection(QFile& file, const QByteArray& wanted) {
    const quint64 fileSize = quint64(file.size());
    const std::optional<QByteArray> ident = ReadAt(file, 0, 16);
    if (!ident || !ident->startsWith("\x7F"
                                     "ELF"))
        return std::nullopt;
    const char elfClass = ident->at(4), data = ident->at(5);
    if ((elfClass != 1 && elfClass != 2) || (data != 1 && data != 2)) return std::nullopt;
    const ElfFields f(elfClass == 2, data == 2);

    const std::optional<QByteArray> header = ReadAt(file, 0, f.Is64() ? 64 : 52);
    if (!header) return std::nullopt;
    const auto* h = reinterpret_cast<const uchar*>(header->constData());
    const quint64 shoff = f.Word(h + (f.Is64() ? 40 : 32));
    const quint64 shentsize = f.Get(h + (f.Is64() ? 58 : 46), 2);
    quint64 shnum = f.Get(h + (f.Is64() ? 60 : 48), 2);
    quint64 shstrndx = f.Get(h + (f.Is64() ? 62 : 50), 2);
    if (shoff == 0 || shentsize < (f.Is64() ? 64u : 40u)) return std::nullopt;

    // Section 0 carries the real count and string-table index when they overflow 16 bits.
    const std::optional<QByteArray> first = ReadAt(file, shoff, shentsize);
    if (!first) return std::nullopt;
    const SectionHeader zero =
        ReadSectionHeader(f, reinterpret_cast<const uchar*>(first->constData()));
    if (shnum == 0) shnum = zero.size;
    if (shstrndx == kShnXindex) shstrndx = zero.link;
    if (shnum == 0 || shnum > fileSize / shentsize || shstrndx >= shnum) return std::nullopt;

    const std::optional<QByteArray> table = ReadAt(file, shoff, shnum * shentsize);
    if (!table) return std::nullopt;
    auto section = [&](quint64 index) {
        return ReadSectionHeader(
            f, reinterpret_cast<const uchar*>(table->constData()) + index * shentsize);
    };
    const SectionHeader strtabHeader = section(shstrndx);
    if (strtabHeader.type == kShtNobits) return std::nullopt;
    const std::optional<QByteArray> names = ReadAt(file, strtabHeader.offset, strtabHeader.size);
    if (!names) return std::nullopt;

    for (quint64 i = 1; i < shnum; ++i) {
        const SectionHeader s = section(i);
        if (s.name >= quint64(names->size())) continue;
        const char* name = names->constData() + s.name;
        const qsizetype room = names->size() - qsizetype(s.name);
        const void* nul = std::memchr(name, 0, size_t(room));
        if (!nul || QByteArray(name, static_cast<const char*>(nul) - name) != wanted) continue;
        if (s.type == kShtNobits || !FitsIn(s.offset, s.size, fileSize)) return std::nullopt;
        return Span{s.offset, s.size};
    }
    return std::nullopt;
}

std::optional<Span> FindVersionSection(QFile& file) {
    const std::optional<Span> span = FindElfSection(file, QByteArray(kVersionSectionName));
    if (!span || span->size == 0 || span->size > kMaxBlockSize) return std::nullopt;
    return span;
}

// ---- the VS_VERSIONINFO tree ----

qsizetype Align4(qsizetype offset) {
    return (offset + 3) & ~qsizetype(3);
}

struct Node {
    qsizetype start = 0;
    qsizetype declaredEnd = 0;  // where the next sibling starts, before alignment
    qsizetype end = 0;          // declaredEnd cut to the parent's end
    bool text = false;
    QString key;
    qsizetype valueStart = 0, valueBytes = 0;
    qsizetype childrenStart = 0;
};

quint16 Word16(const uchar* b, qsizetype at) {
    return qFromLittleEndian<quint16>(b + at);
}

// The node at offset at, which must lie before limit; its parts are cut to limit.
std::optional<Node> ReadNode(const uchar* b, qsizetype at, qsizetype limit) {
    if (limit - at < 6) return std::nullopt;
    const quint16 length = Word16(b, at), valueLength = Word16(b, at + 2);
    if (length < 6) return std::nullopt;
    Node n;
    n.start = at;
    n.declaredEnd = at + length;
    n.end = qMin(n.declaredEnd, limit);
    n.text = Word16(b, at + 4) == 1;
    qsizetype p = at + 6;
    for (;; p += 2) {
        if (n.end - p < 2) return std::nullopt;  // a key without its NUL
        const quint16 c = Word16(b, p);
        if (c == 0) break;
        n.key += QChar(c);
    }
    n.valueStart = qMin(Align4(p + 2), n.end);
    n.valueBytes = qMin(qsizetype(n.text ? valueLength * 2 : valueLength), n.end - n.valueStart);
    n.childrenStart = Align4(n.valueStart + n.valueBytes);
    return n;
}

std::optional<Node> FindChild(const uchar* b, const Node& parent, QStringView key) {
    for (qsizetype at = parent.childrenStart; at < parent.end;) {
        const std::optional<Node> child = ReadNode(b, at, parent.end);
        if (!child) return std::nullopt;
        if (QStringView(child->key).compare(key, Qt::CaseInsensitive) == 0) return child;
        at = Align4(child->declaredEnd);
    }
    return std::nullopt;
}

}  // namespace

QString RunningExecutablePath() {
    const QString self = QStringLiteral("/proc/self/exe");
    return QFileInfo::exists(self) ? self : QCoreApplication::applicationFilePath();
}

quint32 GetFileVersionInfoSize(const QString& path, quint32* handle) {
    if (handle) *handle = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const std::optional<Span> span = FindVersionSection(file);
    return span ? quint32(span->size) : 0;
}

bool GetFileVersionInfo(const QString& path, quint32 /*handle*/, quint32 size, void* data) {
    if (!data) return false;
    std::memset(data, 0, size);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const std::optional<Span> span = FindVersionSection(file);
    if (!span) return false;
    const std::optional<QByteArray> bytes =
        ReadAt(file, span->offset, qMin<quint64>(size, span->size));
    if (!bytes) return false;
    std::memcpy(data, bytes->constData(), size_t(bytes->size()));
    return true;
}

bool VerQueryValue(const void* block, quint32 blockSize, const QString& subBlock,
                   const void** value, quint32* len) {
    if (!block || !value || !len) return false;
    const auto* b = static_cast<const uchar*>(block);
    std::optional<Node> node = ReadNode(b, 0, qsizetype(blockSize));
    const QStringList parts = subBlock.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (!node) break;
        node = FindChild(b, *node, part);
    }
    if (!node || (parts.isEmpty() && node->valueBytes == 0)) return false;
    *value = b + node->valueStart;
    *len = quint32(node->text ? node->valueBytes / 2 : node->valueBytes);
    return true;
}

}  // namespace platform
