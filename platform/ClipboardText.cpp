#include "ClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

// Qt's own reading: for a clipboard in this process it copies nothing (the text is shared).
ClipboardText ReadThroughQt(std::size_t maxBytes) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return {};
    const QString text = data->text();
    // UTF-16 units: a UTF-8 text is at least as long in bytes as this is in units.
    if (std::size_t(text.size()) > maxBytes) return {ClipboardText::Status::TooLarge, {}};
    if (std::size_t(text.toUtf8().size()) > maxBytes) return {ClipboardText::Status::TooLarge, {}};
    return {ClipboardText::Status::Text, text};
}

}  // namespace

ClipboardText ReadClipboardText(int waitMs, std::size_t maxBytes) {
#if CELVORA_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        !QGuiApplication::clipboard()->ownsClipboard())
        return ReadX11ClipboardText(static_cast<const char*>(nullptr), waitMs, maxBytes);
#else
    (void)waitMs;
#endif
    return ReadThroughQt(maxBytes);
}

}  // namespace platform
