// The CLIPBOARD selection over an X connection of our own, with a deadline: the owner is
// asked to put UTF8_STRING into a property of a window of ours; a text too large for one
// property comes piece by piece (INCR), announcing its size first.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ClipboardText.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using Status = ClipboardText::Status;

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The next event that accept takes, or nothing once the deadline has passed.
template <typename Accept>
Reply<xcb_generic_event_t> WaitFor(xcb_connection_t* c, Clock::time_point deadline, Accept accept) {
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            Reply<xcb_generic_event_t> event(e);
            if (accept(event.get())) return event;
        }
        if (xcb_connection_has_error(c)) return nullptr;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return nullptr;
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&p, 1, int(left));
    }
}

struct Connection {
    xcb_connection_t* c;
    explicit Connection(const char* display) : c(xcb_connect(display, nullptr)) {}
    ~Connection() { xcb_disconnect(c); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

}  // namespace

ClipboardText ReadX11ClipboardText(const char* display, int waitMs, std::size_t maxBytes) {
    const Connection connection(display);
    return ReadX11ClipboardText(connection.c, waitMs, maxBytes);
}

ClipboardText ReadX11ClipboardText(xcb_connection_t* c, int waitMs, std::size_t maxBytes) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    if (xcb_connection_has_error(c)) return {Status::NoAnswer, {}};
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD"), utf8 = Atom(c, "UTF8_STRING"),
                     incr = Atom(c, "INCR"), target = Atom(c, "CELVORA_CLIPBOARD");
    {
        const Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
        if (!owner || owner->owner == XCB_WINDOW_NONE) return {};
    }
    const xcb_window_t window = xcb_generate_id(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    struct Destroy {
        xcb_connection_t* c;
        xcb_window_t w;
        ~Destroy() {
            xcb_destroy_window(c, w);
            xcb_flush(c);
        }
    } destroy{c, window};
    xcb_convert_selection(c, window, clipboard, utf8, target, XCB_CURRENT_TIME);
    xcb_flush(c);

    const auto notified = WaitFor(c, deadline, [&](xcb_generic_event_t* e) {
        return (e->response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
               reinterpret_cast<xcb_selection_notify_event_t*>(e)->requestor == window;
    });
    if (!notified) return {Status::NoAnswer, {}};
    if (reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property == XCB_ATOM_NONE)
        return {};  // no text among what the owner holds

    // The property's type and size first; its value only when the size is within bounds.
    const auto property = [&](bool remove, std::uint32_t longs) {
        return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
            c, xcb_get_property(c, remove, window, target, XCB_GET_PROPERTY_TYPE_ANY, 0, longs),
            nullptr));
    };
    const auto head = property(false, 1);
    if (!head) return {Status::NoAnswer, {}};
    std::string bytes;
    if (head->type == incr) {
        std::uint32_t announced = 0;
        if (xcb_get_property_value_length(head.get()) >= 4)
            std::memcpy(&announced, xcb_get_property_value(head.get()), 4);
        if (announced > maxBytes) return {Status::TooLarge, {}};
        xcb_delete_property(c, window, target);  // asks for the first piece
        xcb_flush(c);
        for (;;) {
            const auto piece = WaitFor(c, deadline, [&](xcb_generic_event_t* e) {
                if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
                const auto* n = reinterpret_cast<xcb_property_notify_event_t*>(e);
                return n->window == window && n->atom == target &&
                       n->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!piece) return {Status::NoAnswer, {}};
            const auto size = property(false, 0);
            if (!size) return {Status::NoAnswer, {}};
            if (bytes.size() + size->bytes_after > maxBytes) return {Status::TooLarge, {}};
            const auto value = property(true, (size->bytes_after + 3) / 4);
            if (!value) return {Status::NoAnswer, {}};
            xcb_flush(c);
            const int length = xcb_get_property_value_length(value.get());
            if (length == 0) break;  // the last piece
            bytes.append(static_cast<const char*>(xcb_get_property_value(value.get())),
                         std::size_t(length));
        }
    } else {
        if (head->type != utf8 && head->type != XCB_ATOM_STRING) return {};
        const std::size_t total =
            std::size_t(xcb_get_property_value_length(head.get())) + head->bytes_after;
        if (total > maxBytes) return {Status::TooLarge, {}};
        const auto value = property(true, std::uint32_t((total + 3) / 4));
        if (!value) return {Status::NoAnswer, {}};
        bytes.assign(static_cast<const char*>(xcb_get_property_value(value.get())),
                     std::size_t(xcb_get_property_value_length(value.get())));
        if (head->type == XCB_ATOM_STRING)
            return {Status::Text, QString::fromLatin1(bytes.data(), qsizetype(bytes.size()))};
    }
    return {Status::Text, QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))};
}

}  // namespace platform
