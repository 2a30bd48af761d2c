#pragma once
// The clipboard's text, read with a bound on the wait and on the size. Qt reads another
// program's clipboard synchronously and, on X11, waits seconds for an owner that does not
// answer; the text is copied whole before anyone can look at its size. Here, on X11, the
// clipboard is asked over a connection of our own: an owner that has not answered by the
// deadline is given up on, and a text larger than the bound is refused by the size its
// owner announces, before any of it is copied. Elsewhere (Wayland, the offscreen platform,
// a clipboard this program owns) Qt's own reading serves.
#include <QString>
#include <cstddef>

#if CELVORA_HAVE_XCB
struct xcb_connection_t;
#endif

namespace platform {

struct ClipboardText {
    enum class Status { Text, NoText, NoAnswer, TooLarge };
    Status status = Status::NoText;
    QString text;  // with Status::Text only
};

ClipboardText ReadClipboardText(int waitMs, std::size_t maxBytes);

#if CELVORA_HAVE_XCB
// The CLIPBOARD selection of the X server display (nullptr: $DISPLAY) as UTF-8 text; what
// ReadClipboardText uses on X11. An X server that cannot be reached counts as no answer.
ClipboardText ReadX11ClipboardText(const char* display, int waitMs, std::size_t maxBytes);
// The same over a connection of the caller's, which stays open.
ClipboardText ReadX11ClipboardText(xcb_connection_t* connection, int waitMs, std::size_t maxBytes);
#endif

}  // namespace platform
