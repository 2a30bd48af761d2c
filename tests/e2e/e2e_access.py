"""The program's windows as a screen reader meets them, read through the accessibility bus:
an audit of every window, and whole tasks done through the bus alone."""
import os
import re
import unittest

import pyatspi

from access_bus import (act, current_value, find_in, menu_item, new_window, set_text,
                        showing, state, text_of, value_text, wait_find, walk, windows)
from celvora_e2e import App, wait_for

# Names a window must not have: none, or a component's name (a form's or a Qt class's).
COMPONENT_NAME = re.compile(r"^(?:T?frm[A-Z]\w*|Q[A-Z]\w*|[a-z]+[A-Z]\w*|\w+\.\w+::\w+)$")
IMAGE_ROLES = {"image", "icon"}
UP_DOWN_ROLES = {"spin button", "slider"}  # the program has no sliders: a slider is an up-down


def label_of(node):
    return "%s %r" % (node.getRoleName(), node.name)


def path_of(node, window):
    """Where an object is, for the report: its ancestors' roles and names."""
    parts = []
    n = node
    while n is not None and n != window:
        parts.append(label_of(n))
        n = n.parent
    return " > ".join(reversed(parts))


def window_problems(window):
    """What a screen reader user would miss in this window, one line per fault."""
    problems = []
    name = window.name or ""
    if not name.strip() or COMPONENT_NAME.match(name.strip()):
        problems.append("the window is named %r" % name)
    # Everything on show, and the menus' items (reachable though their menus are shut).
    seen = list(walk(window))
    seen += [n for n in walk(window, only_showing=False)
             if n.getRoleName() == "menu item" and n not in seen]
    for node in seen:
        if node == window:
            continue
        role = node.getRoleName()
        where = path_of(node, window)
        actions = [a for a in _actions(node)]
        if (state(node, pyatspi.STATE_FOCUSABLE) or actions) and not (node.name or "").strip():
            problems.append("%s: focusable or actionable (%s) without a name"
                            % (where, ", ".join(actions) or "focusable"))
        if role in IMAGE_ROLES and not (node.name or "").strip() \
                and not (node.description or "").strip():
            problems.append("%s: an image without a name or description" % where)
        if role in UP_DOWN_ROLES:
            problems.extend(where + ": " + p for p in up_down_problems(node))
    return problems


def _actions(node):
    try:
        a = node.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def up_down_problems(node):
    problems = []
    if node.getRoleName() != "spin button":
        problems.append("an up-down with the role %r, not a spin button" % node.getRoleName())
    try:
        value = current_value(node)
    except NotImplementedError:
        return problems + ["an up-down without the Value interface"]
    text = value_text(node)
    if not text or not text.startswith(str(int(value))):
        problems.append("an up-down at %d whose value text is %r" % (value, text))
    return problems


class Audit(unittest.TestCase):
    """Opens every window through the bus, and reports what each lacks."""

    def setUp(self):
        self.app = App()
        self.addCleanup(self.app.close)
        self.main = wait_find(self.app.app, name="Celvora", role="frame")

    def menu(self, *path):
        act(menu_item(self.main, *path), "Press")

    def opened(self, what, do):
        before = windows(self.app.app)
        do()
        return new_window(self.app.app, before, what)

    def press(self, window, name):
        act(wait_find(window, name=name, role="push button"), "Press")
        wait_for(lambda: not showing(window), what="the window to close after " + name)

    def audit(self, what, window):
        with self.subTest(window=what):
            problems = window_problems(window)
            if problems:
                self.fail("%s (%r):\n  " % (what, window.name) + "\n  ".join(problems))

    def test_every_window_names_what_a_screen_reader_reads(self):
        a = self.app
        self.audit("main window", self.main)

        box = self.opened("Load Character", lambda: self.menu("Edit", "Load Character..."))
        self.audit("Load Character", box)
        self.press(box, "Cancel")

        tip = self.opened("Tip of the Day", lambda: self.menu("Help", "Tip of the Day..."))
        self.audit("Tip of the Day", tip)
        self.press(tip, "Close")

        about = self.opened("About", lambda: self.menu("Help", "About..."))
        self.audit("About", about)
        self.press(about, "OK")

        helpv = self.opened("the help viewer", lambda: self.menu("Help", "Contents"))
        wait_find(helpv, name="Page", what="the help page")
        self.audit("help viewer", helpv)

        # The prompt before a modified character is replaced.
        act(wait_find(self.main, name="Dot, row 1, column 1", role="check box"), "Toggle")
        wait_find(self.main, name="Row 1: $10", role="label")
        prompt = self.opened("the prompt", lambda: self.menu("File", "New"))
        wait_find(prompt, name="Save changes to Untitled.LCD?")
        self.audit("Save changes prompt", prompt)
        self.press(prompt, "No")  # the new character is not modified: nothing asks again

        # The error box: a file too short to be a character.
        empty = os.path.join(a.workdir, "empty.LCD")
        open(empty, "wb").close()
        dialog = self.opened("the Open dialog", lambda: self.menu("File", "Open..."))
        field = wait_find(dialog, role="text", pred=lambda n: state(n, pyatspi.STATE_FOCUSED),
                          what="the focused file name field")
        set_text(field, empty)
        error = self.opened("the error box",
                            lambda: act(wait_find(dialog, name="Open", role="push button"),
                                        "Press"))
        self.audit("error box", error)
        self.press(error, "OK")

        rom = self.opened("Character ROM", lambda: self.menu("Edit", "Character ROM..."))
        self.audit("Character ROM", rom)

        sets = self.opened("Character Set", lambda: self.menu("Edit", "Character Set..."))
        self.audit("Character Set", sets)

        export = self.opened("Export Code",
                             lambda: act(wait_find(sets, name="Export Code...",
                                                   role="push button"), "Press"))
        self.audit("Export Code", export)
        self.press(export, "Close")


if __name__ == "__main__":
    unittest.main()
