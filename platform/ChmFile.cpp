#include "ChmFile.h"

#include <chm_lib.h>

#include <QFile>

namespace platform {

namespace {

// #SYSTEM record codes of the published .chm layout.
constexpr quint16 kSystemContentsFile = 0;
constexpr quint16 kSystemDefaultTopic = 2;
constexpr quint16 kSystemTitle = 3;
constexpr quint16 kSystemLocale = 4;

quint16 U16(const char* p) {
    const auto* b = reinterpret_cast<const uchar*>(p);
    return quint16(b[0] | b[1] << 8);
}
quint32 U32(const char* p) {
    return U16(p) | quint32(U16(p + 2)) << 16;
}

// A record's text ends at its first NUL.
QByteArray RecordText(const char* data, quint16 length) {
    const QByteArray text(data, length);
    const qsizetype nul = text.indexOf('\0');
    return nul < 0 ? text : text.left(nul);
}

QString ObjectPath(const QByteArray& name) {
    const QString path = QString::fromUtf8(name).trimmed();
    if (path.isEmpty()) return {};
    return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
}

bool Resolve(chmFile* handle, const QString& object, chmUnitInfo& info) {
    const QByteArray path = object.toUtf8();
    if (path.isEmpty() || path.size() > int(chm::kMaxPathLength) || path.contains('\0'))
        return false;
    return chm_resolve_object(handle, path.constData(), &info) == CHM_RESOLVE_SUCCESS;
}

struct Listing {
    QStringList names;
};

int CollectObject(chmFile*, chmUnitInfo* info, void* context) {
    auto* listing = static_cast<Listing*>(context);
    if (listing->names.size() >= ChmFile::kMaxObjects) return CHM_ENUMERATOR_SUCCESS;
    listing->names << QString::fromUtf8(info->path);
    return CHM_ENUMERATOR_CONTINUE;
}

}  // namespace

std::unique_ptr<ChmFile> ChmFile::Open(const QString& path) {
    const std::optional<chm::Layout> layout = chm::CheckLayout(path);
    if (!layout) return nullptr;
    chmFile* handle = chm_open(QFile::encodeName(path).constData());
    if (!handle) return nullptr;
    std::unique_ptr<ChmFile> file(new ChmFile(handle, *layout));
    file->ReadSystem();
    return file;
}

ChmFile::ChmFile(chmFile* handle, chm::Layout layout) : handle_(handle), layout_(layout) {}

ChmFile::~ChmFile() {
    chm_close(handle_);
}

bool ChmFile::Contains(const QString& object) const {
    chmUnitInfo info{};
    return Resolve(handle_, object, info);
}

std::optional<QByteArray> ChmFile::Read(const QString& object) const {
    chmUnitInfo info{};
    if (!Resolve(handle_, object, info)) return std::nullopt;
    if (info.length > quint64(kMaxObjectSize)) return std::nullopt;
    if (info.space == CHM_COMPRESSED &&
        (!layout_.compressed || info.start > layout_.uncompressedLength ||
         info.length > layout_.uncompressedLength - info.start))
        return std::nullopt;
    if (info.length == 0) return QByteArray();
    QByteArray bytes(qsizetype(info.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(
        handle_, &info, reinterpret_cast<unsigned char*>(bytes.data()), 0, LONGINT64(info.length));
    if (got != LONGINT64(info.length)) return std::nullopt;
    return bytes;
}

QStringList ChmFile::Objects() const {
    Listing listing;
    if (!chm_enumerate(handle_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectObject,
                       &listing))
        return {};
    return listing.names;
}

void ChmFile::ReadSystem() {
    const std::optional<QByteArray> system = Read(QStringLiteral("/#SYSTEM"));
    if (system && system->size() <= kMaxSystemSize) {
        const char* data = system->constData();
        qsizetype at = 4;  // after the version number
        while (at + 4 <= system->size()) {
            const quint16 code = U16(data + at);
            const quint16 length = U16(data + at + 2);
            at += 4;
            if (length > system->size() - at) break;
            const char* record = data + at;
            if (code == kSystemContentsFile) contentsFile_ = ObjectPath(RecordText(record, length));
            if (code == kSystemDefaultTopic) defaultTopic_ = ObjectPath(RecordText(record, length));
            if (code == kSystemTitle) title_ = RecordText(record, length);
            if (code == kSystemLocale && length >= 4) lcid_ = U32(record);
            at += length;
        }
    }
    if (!contentsFile_.isEmpty() && Contains(contentsFile_)) return;
    contentsFile_.clear();
    for (const QString& object : Objects()) {
        if (object.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive)) {
            contentsFile_ = object;
            return;
        }
    }
}

}  // namespace platform
