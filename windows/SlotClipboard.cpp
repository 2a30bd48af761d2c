/*
 * Puts a slot's pattern on the clipboard in two forms and reads back the fuller one when it still
 * belongs to the text beside it. The private form is the raw pattern bytes followed by the same
 * source line in UTF-8.
 */
#include "SlotClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ImportParser.h"
#include "SourceText.h"

namespace {

constexpr char kPatternType[] = "application/x-celvora-pattern";

}  // namespace

void CopySlotPattern(const TCharPattern& pattern, FontMode mode) {
    auto* data = new QMimeData;
    const QString line = QString::fromStdString(SourceLineText(pattern, mode));
    data->setText(line);
    // The text it belongs to goes with it: another program's copy since then replaces both.
    QByteArray whole(reinterpret_cast<const char*>(pattern.data()),
                     static_cast<qsizetype>(pattern.size()));
    data->setData(QLatin1String(kPatternType), whole + line.toUtf8());
    // The clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}

TCharPattern PastedSlotPattern(FontMode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString text = data ? data->text() : QString();
    if (data && data->hasFormat(QLatin1String(kPatternType))) {
        const QByteArray whole = data->data(QLatin1String(kPatternType));
        TCharPattern pattern{};
        const auto rows = static_cast<qsizetype>(pattern.size());
        // The bytes count only if the line stored after them equals the clipboard's present text;
        // otherwise the text is parsed. The size test also demands at least one byte of line.
        if (whole.size() > rows && whole.mid(rows) == text.toUtf8()) {
            std::copy(whole.begin(), whole.begin() + rows, pattern.begin());
            return pattern;
        }
    }
    return core::ParseDefinition(text.toStdString(), mode).pattern;
}
