#include "TipsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "SafeWrite.h"
#include "uStrings.h"

namespace TipsFile {

QStringList SplitLines(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        lines.append(QString::fromLatin1(text.constData() + start, end - start));
        if (end < text.size() && text[end++] == '\r' && end < text.size() && text[end] == '\n')
            ++end;
        start = end;
    }
    return lines;
}

void PrepareTips(QStringList& lines) {
    for (QString& line : lines) line = uStrings::StripSpaces(line);
    lines.removeIf([](const QString& line) { return line.isEmpty(); });
}

QStringList ParseTips(const QByteArray& bytes) {
    QStringList lines = SplitLines(bytes);
    PrepareTips(lines);
    return lines;
}

std::optional<QStringList> LoadLines(const QString& path) {
    // Nothing on Linux keeps other programs from writing the file meanwhile; it is read
    // in one go, and a read that fails or stops short counts as a missing file. A pipe in
    // its place would hold up the start, so only a regular file is read.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<QStringList> lines;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileSize) {
        try {
            const std::string bytes = platform::ReadAllFrom(fd, name.toStdString(), kMaxFileSize);
            lines = SplitLines(QByteArray(bytes.data(), qsizetype(bytes.size())));
        } catch (const platform::EInOutError&) {
        }
    }
    ::close(fd);
    return lines;
}

}  // namespace TipsFile
