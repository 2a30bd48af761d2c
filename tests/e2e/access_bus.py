"""Acting on the program through the accessibility bus alone, as a screen reader does:
actions, values and text set through AT-SPI, windows found by what the bus shows."""
import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi, Gio, GLib  # noqa: E402

from celvora_e2e import App, run, wait_for  # noqa: E402

text_of = App.text_of

_bus = None


def a11y_bus():
    """A connection of our own to the accessibility bus, for calls that expect no reply."""
    global _bus
    if _bus is None:
        address = run("dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                      "/org/a11y/bus", "org.a11y.Bus.GetAddress").strip()
        _bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    return _bus


def showing(node):
    try:
        return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)
    except GLib.Error:  # gone meanwhile
        return False


def state(node, which):
    return node.getState().contains(which)


def action_names(node):
    try:
        a = node.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def act(node, *names):
    """Does the first of these actions the object offers, without waiting for the answer:
    Qt answers an action only once its handler has returned, and a handler that shows a
    modal window returns when that window closes."""
    offered = action_names(node)
    chosen = next((n for n in names if n in offered), None)
    if chosen is None:
        raise AssertionError("%s %r offers none of %r (only %r)"
                             % (node.getRoleName(), node.name, names, offered))
    msg = Gio.DBusMessage.new_method_call(node.app.bus_name, node.path,
                                          "org.a11y.atspi.Action", "DoAction")
    msg.set_body(GLib.Variant("(i)", (offered.index(chosen),)))
    msg.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
    a11y_bus().send_message(msg, Gio.DBusSendMessageFlags.NONE)
    a11y_bus().flush_sync(None)


def value_text(node):
    """What a screen reader reads as the value: the Value interface's text where the
    toolkit gives one, else the object's text."""
    try:
        text = Atspi.Value.get_text(node)
        if text:
            return text
    except (GLib.Error, TypeError, AttributeError):
        pass
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""


def current_value(node):
    return node.queryValue().currentValue


def set_value(node, value):
    node.queryValue().currentValue = value


def set_text(node, text):
    node.queryEditableText().setTextContents(text)


def windows(app):
    """The program's windows on show (the top-level objects the bus shows)."""
    return [w for w in (app.getChildAtIndex(i) for i in range(app.childCount)) if showing(w)]


def new_window(app, before, what):
    """Waits for a window on show that is not among before, and returns it (a tool tip,
    which a pointer left resting somewhere may raise, is no window)."""
    def appeared():
        fresh = [w for w in windows(app) if w not in before and w.getRoleName() != "tool tip"]
        return fresh[0] if fresh else None
    return wait_for(appeared, what=what)


def walk(node, only_showing=True):
    """The object and its descendants (those on show, if asked)."""
    stack = [node]
    while stack:
        n = stack.pop()
        if n is None or (only_showing and not showing(n)):
            continue
        yield n
        stack.extend(n.getChildAtIndex(i) for i in range(n.childCount - 1, -1, -1))


def find_in(root, name=None, role=None, pred=None, only_showing=True):
    for n in walk(root, only_showing):
        if name is not None and n.name != name:
            continue
        if role is not None and n.getRoleName() != role:
            continue
        if pred is not None and not pred(n):
            continue
        return n
    return None


def wait_find(root, name=None, role=None, pred=None, only_showing=True, what=None):
    return wait_for(lambda: find_in(root, name, role, pred, only_showing),
                    what=what or "%r (%s)" % (name, role))


def menu_item(app_window, *path):
    """The menu item at this path of captions (without their accelerators' '&'), whether
    or not its menu is open."""
    node = app_window
    for caption in path:
        node = find_in(node, name=caption, role="menu item", only_showing=False)
        if node is None:
            raise AssertionError("no menu item %r" % (path,))
    return node


def outline(node, depth=0, only_showing=True):
    """The object's tree as text, for a failure's message."""
    lines = []
    if node is None or (only_showing and not showing(node)):
        return lines
    flags = "".join(c for c, s in (("F", pyatspi.STATE_FOCUSABLE), ("f", pyatspi.STATE_FOCUSED),
                                   ("C", pyatspi.STATE_CHECKED)) if state(node, s))
    lines.append("%s%s %r %r [%s]" % ("  " * depth, node.getRoleName(), node.name,
                                       node.description, flags))
    for i in range(node.childCount):
        lines += outline(node.getChildAtIndex(i), depth + 1, only_showing)
    return lines


def wait_until(get, check, what, timeout=10.0):
    """Waits for check(get()) and returns that value; the failure names the last one."""
    seen = []

    def holds():
        seen[:] = [get()]
        return check(seen[0])
    try:
        wait_for(holds, timeout=timeout, what=what)
    except AssertionError:
        raise AssertionError("timed out waiting for %s (last read: %r)"
                             % (what, seen[0] if seen else None)) from None
    return seen[0]
