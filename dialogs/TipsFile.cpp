#include "TipsFile.h"

#include <QFile>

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
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        lines[i] = uStrings::StripSpaces(lines[i]);
        if (lines[i].isEmpty()) lines.removeAt(i);
    }
}

QStringList ParseTips(const QByteArray& bytes) {
    QStringList lines = SplitLines(bytes);
    PrepareTips(lines);
    return lines;
}

std::optional<QStringList> LoadLines(const QString& path) {
    // Nothing on Linux keeps other programs from writing the file meanwhile; it is read
    // in one go, and a read that fails or stops short counts as a missing file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return SplitLines(bytes);
}

}  // namespace TipsFile
