#pragma once
// The tips file "qorda.txt": one tip per line of single-byte text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace TipsFile {

inline constexpr char kFileName[] = "qorda.txt";
// Far beyond any tips file; a bigger one (or /dev/zero in its place) counts as bad.
inline constexpr qsizetype kMaxFileSize = 16 * 1024 * 1024;

// The lines of the text: a line ends at CR LF, a lone LF or a lone CR, the last needs no
// line end, and a NUL byte ends the text. Bytes map one to one onto Latin-1 characters.
QStringList SplitLines(const QByteArray& bytes);

// Strips the blanks at both ends of every line and drops the lines left empty; what
// remains are the tips, in file order (as visiting from the last line to the first and
// deleting as it goes would leave them, in one pass).
void PrepareTips(QStringList& lines);

// SplitLines, then PrepareTips.
QStringList ParseTips(const QByteArray& bytes);

// The lines of the file at `path` (a bare name: in the current directory), or nothing
// when it is not a regular file, is larger than kMaxFileSize, or cannot be read whole.
std::optional<QStringList> LoadLines(const QString& path);

}  // namespace TipsFile
