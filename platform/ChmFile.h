#pragma once
// A compiled HTML Help (.chm) file, read through chmlib with bounds of our own: the file is
// outside input, so every size is capped and every chmlib result is checked.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "ChmLayout.h"

struct chmFile;

namespace platform {

class ChmFile {
public:
    static constexpr qint64 kMaxObjectSize = 16 * 1024 * 1024;
    static constexpr int kMaxObjects = 20000;
    static constexpr qint64 kMaxSystemSize = 1024 * 1024;

    // Nothing when the file is missing, unreadable or not a sound .chm file.
    static std::unique_ptr<ChmFile> Open(const QString& path);
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    // Objects are named by their absolute path inside the file, such as "/index.html";
    // names compare without regard to case, as in chmlib.
    bool Contains(const QString& object) const;
    // The whole object, or nothing when it is missing, larger than kMaxObjectSize or
    // cannot be read in full.
    std::optional<QByteArray> Read(const QString& object) const;
    // The ordinary files in the file, in directory order (at most kMaxObjects).
    QStringList Objects() const;

    // From the #SYSTEM data: the contents file (or else the first .hhc file), the default
    // topic, the title and the locale of the texts (0 when unknown).
    QString ContentsFile() const { return contentsFile_; }
    QString DefaultTopic() const { return defaultTopic_; }
    QByteArray RawTitle() const { return title_; }
    quint32 Lcid() const { return lcid_; }

private:
    ChmFile(chmFile* handle, chm::Layout layout);
    void ReadSystem();

    chmFile* handle_;
    chm::Layout layout_;
    QString contentsFile_, defaultTopic_;
    QByteArray title_;
    quint32 lcid_ = 0;
};

}  // namespace platform
