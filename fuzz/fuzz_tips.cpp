// The tips file on arbitrary bytes: read through the file reader (a file in memory) as
// the dialog reads it, parsed, and every tip expanded and turned into the label's text.
// An input that starts with DEL is stretched (as a hole) one byte past the reader's size
// limit, which the reader must refuse without reading.
#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "TipFormat.h"
#include "TipsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const int fd = memfd_create("celvora-fuzz-tips", MFD_CLOEXEC);
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size)) std::abort();
    qsizetype fileSize = bytes.size();
    if (size >= 1 && data[0] == 0x7f) {
        fileSize = std::max<qsizetype>(fileSize, TipsFile::kMaxFileSize + 1);
        if (ftruncate(fd, off_t(fileSize)) != 0) std::abort();
    }
    const auto lines = TipsFile::LoadLines(path);
    if (lines.has_value() != (fileSize <= TipsFile::kMaxFileSize)) __builtin_trap();
    // The hole reads as NUL bytes, where the text ends.
    if (lines && *lines != TipsFile::SplitLines(bytes)) __builtin_trap();

    for (const QString& tip : TipsFile::ParseTips(bytes)) {
        if (tip.isEmpty() || tip.startsWith(QLatin1Char(' ')) || tip.endsWith(QLatin1Char(' ')))
            __builtin_trap();
        try {
            // The label gets a bounded text, however long the tip: at most "<u>&quot;</u>"
            // for each character shown, and its frame.
            const QString html = TipFormat::LabelRichText(TipFormat::ExpandTip(tip));
            if (html.size() > 64 + 13 * TipFormat::kMaxShownLength) __builtin_trap();
        } catch (const TipFormat::EFormatError&) {
        }
    }
    return 0;
}
