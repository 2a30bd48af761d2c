"""The program's windows as a screen reader meets them, read through the accessibility bus:
an audit of every window, and whole tasks done through the bus alone."""
import os
import re
import tempfile
import unittest

import pyatspi
from gi.repository import GLib

from access_bus import (act, action_names, current_value, find_in, menu_item, new_window,
                        set_text, set_value, showing, state, text_of, value_text, wait_find,
                        wait_until, walk, windows)
from celvora_e2e import WORK, App, run, wait_for

# Names a window must not have: none, or a component's name (a form's or a Qt class's).
COMPONENT_NAME = re.compile(r"^(?:T?frm[A-Z]\w*|Q[A-Z]\w*|[a-z]+[A-Z]\w*)$")
IMAGE_ROLES = {"image", "icon"}
WINDOW_ROLES = {"frame", "dialog", "alert", "window", "file chooser"}
UP_DOWN_ROLES = {"spin button", "slider"}  # the program has no sliders: a slider is an up-down


def own_settings_app():
    """The program with a settings folder of its own: a window left open here (the
    Character Set window opens again at the next start) stays with this test."""
    return App(extra_env={"XDG_CONFIG_HOME": tempfile.mkdtemp(dir=WORK)})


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
    if window.getRoleName() not in WINDOW_ROLES:
        problems.append("the window has the role %r" % window.getRoleName())
    # Hidden objects too: they reach a screen reader as they show (the items of shut
    # menus, a field's clear button, a tool bar's extension button).
    seen = list(walk(window, only_showing=False))
    for node in seen:
        if node == window:
            continue
        role = node.getRoleName()
        where = path_of(node, window)
        actions = action_names(node)
        named_by_owner = role == "list" and node.parent.getRoleName() == "combo box"
        if (state(node, pyatspi.STATE_FOCUSABLE) or actions) and not (node.name or "").strip() \
                and not named_by_owner:
            problems.append("%s: focusable or actionable (%s) without a name"
                            % (where, ", ".join(actions) or "focusable"))
        if (node.name or "") != (node.name or "").strip():
            problems.append("%s: a name with padding" % where)
        if role in IMAGE_ROLES and not (node.name or "").strip() \
                and not (node.description or "").strip():
            problems.append("%s: an image without a name or description" % where)
        if role == "combo box" and showing(node) and not labelled(node):
            # Qt names a combo box after its current item: what it is for comes from the
            # label that names it.
            problems.append("%s: a combo box without a label" % where)
        if role in UP_DOWN_ROLES:
            problems.extend(where + ": " + p for p in up_down_problems(node))
    return problems


def labelled(node):
    return any(r.getRelationType() == pyatspi.RELATION_LABELLED_BY and r.getNTargets()
               for r in node.getRelationSet())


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


HEART = {2: (2, 4), 3: (1, 2, 3, 4, 5), 4: (1, 2, 3, 4, 5), 5: (2, 3, 4), 6: (3,)}
HEART_ROWS = [0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00]
GLYPH_A_ROWS = [0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00]  # code 65 of either ROM


def data_line(rows):
    return "Char0 DATA " + ",".join("$%02X" % r for r in rows)


class BusOnly:
    """What a test does through the bus alone: no pointer, no key presses."""

    def start(self):
        self.app = own_settings_app()
        self.addCleanup(self.quit)
        self.main = wait_find(self.app.app, name="Celvora", role="frame")

    def quit(self):
        """File > Exit, answering No to saving; as a user closes it if that fails."""
        a = self.app

        def ended():
            if a.proc.poll() is not None:
                return True
            try:
                for w in windows(a.app):
                    no = find_in(w, name="No", role="push button")
                    if no is not None:
                        act(no, "Press")
            except GLib.Error:  # the program is going meanwhile
                pass
            return False
        try:
            act(menu_item(self.main, "File", "Exit"), "Press")
            wait_for(ended, what="the program to end")
        except (AssertionError, GLib.Error):
            if a.proc.poll() is None:
                a.close()
        a.proc.wait(10)

    def menu(self, *path):
        act(menu_item(self.main, *path), "Press")

    def opened(self, what, do):
        before = windows(self.app.app)
        do()
        return new_window(self.app.app, before, what)

    def press(self, window, name, closes=True):
        act(wait_find(window, name=name, role="push button"), "Press")
        if closes:
            wait_for(lambda: not showing(window), what="the window to close after " + name)

    def dot(self, row, column, root=None):
        return wait_find(root or self.main, name="Dot, row %d, column %d" % (row, column),
                         role="check box")

    def source_line(self):
        return text_of(wait_find(self.main, name="Source line", role="text"))

    def wait_line(self, rows):
        expected = data_line(rows)
        return wait_until(self.source_line, lambda t: t == expected, what="the line " + expected)

    def status_panels(self):
        bar = wait_find(self.main, role="status bar")
        return [bar.getChildAtIndex(i) for i in range(bar.childCount)]

    def tab_to(self, window, target, presses=10):
        """Presses Tab in the active window until target has the focus, each press
        waiting for the focus to move."""
        def focused():
            return find_in(window, pred=lambda n: state(n, pyatspi.STATE_FOCUSED))
        for _ in range(presses):
            now = focused()
            if now == target:
                return
            run("xdotool", "key", "--clearmodifiers", "Tab")
            wait_for(lambda: focused() not in (None, now), what="the focus to move on")
        self.fail("Tab never reached %s %r" % (target.getRoleName(), target.name))

    def answer_file_dialog(self, dialog, path, button):
        """Types the path into the dialog's focused field, as a screen reader user's
        typing lands there, and presses the dialog's button."""
        field = wait_find(dialog, role="text", pred=lambda n: state(n, pyatspi.STATE_FOCUSED),
                          what="the focused file name field")
        set_text(field, path)
        wait_for(lambda: text_of(field) == path, what="the typed file name")
        self.press(dialog, button)


class Audit(BusOnly, unittest.TestCase):
    """Opens every window through the bus, and reports what each lacks."""

    def setUp(self):
        self.start()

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
        act(self.dot(1, 1), "Toggle")
        wait_find(self.main, name="Row 1: $10", role="label")
        prompt = self.opened("the prompt", lambda: self.menu("File", "New"))
        wait_find(prompt, name="Save changes to Untitled.LCD?")
        self.audit("Save changes prompt", prompt)
        self.press(prompt, "No")  # the new character is not modified: nothing asks again

        # The error box: a file too short to be a character.
        empty = os.path.join(a.workdir, "empty.LCD")
        open(empty, "wb").close()
        dialog = self.opened("the Open dialog", lambda: self.menu("File", "Open..."))
        error = self.opened("the error box",
                            lambda: self.answer_file_dialog(dialog, empty, "Open"))
        wait_find(error, name="Read beyond end of file.", role="label")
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


class WholeTask(BusOnly, unittest.TestCase):
    """Draw, read back, save, load a ROM glyph, copy: every step through the bus."""

    def setUp(self):
        self.start()

    def test_draw_read_save_load_a_glyph_and_copy(self):
        a = self.app
        for row, columns in HEART.items():
            for column in columns:
                dot = self.dot(row, column)
                act(dot, "Toggle", "Press")
                wait_for(lambda: state(dot, pyatspi.STATE_CHECKED),
                         what="row %d, column %d checked" % (row, column))
        self.wait_line(HEART_ROWS)
        for row, value in enumerate(HEART_ROWS, start=1):
            wait_find(self.main, name="Row %d: $%02X" % (row, value), role="label")
        self.assertFalse(state(self.dot(1, 1), pyatspi.STATE_CHECKED))
        self.assertEqual(self.status_panels()[1].name, "Modified")

        path = os.path.join(a.workdir, "heart.LCD")
        dialog = self.opened("the save dialog", lambda: self.menu("File", "Save As..."))
        self.assertEqual(dialog.name, "Save LCD Definition")
        self.answer_file_dialog(dialog, path, "Save")
        wait_for(lambda: os.path.exists(path), what="the file on disk")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), bytes(HEART_ROWS + [0, 0, 0]))
        wait_for(lambda: self.status_panels()[0].name == "heart.LCD", what="the file's name")
        self.assertNotEqual(self.status_panels()[1].name, "Modified")

        box = self.opened("Load Character", lambda: self.menu("Edit", "Load Character..."))
        updn = wait_find(box, name="Char #", pred=lambda n: n.getRoleName() in UP_DOWN_ROLES)
        set_value(updn, 65)
        wait_for(lambda: current_value(updn) == 65, what="the code set")
        wait_find(box, name="Char #: 65", role="label", what="the label following the code")
        self.assertTrue(value_text(updn).startswith("65"), value_text(updn))
        self.press(box, "OK")
        self.wait_line(GLYPH_A_ROWS)
        for row, value in enumerate(GLYPH_A_ROWS, start=1):
            for column in range(1, 6):
                lit = bool(value & (1 << (5 - column)))
                self.assertEqual(state(self.dot(row, column), pyatspi.STATE_CHECKED), lit,
                                 "row %d, column %d" % (row, column))
        wait_find(self.main, name="Row 5: $1F", role="label")
        wait_for(lambda: self.status_panels()[1].name == "Modified", what="the mark")

        self.menu("Edit", "Copy")
        expected = data_line(GLYPH_A_ROWS)
        self.assertEqual(wait_for(lambda: a.clipboard() == expected and a.clipboard(),
                                  what="the clipboard"), expected)

        self.menu("File", "Save")  # the file has a name now: no dialog
        def saved():
            with open(path, "rb") as f:
                return f.read() == bytes(GLYPH_A_ROWS + [0, 0, 0])
        wait_for(saved, what="the glyph saved")
        wait_for(lambda: self.status_panels()[1].name != "Modified", what="the mark cleared")


class WhatTheBusReads(BusOnly, unittest.TestCase):
    """The texts a screen reader reads besides the controls' names, and that they follow."""

    def setUp(self):
        self.start()

    def up_down(self, root, name):
        return wait_find(root, name=name, pred=lambda n: n.getRoleName() in UP_DOWN_ROLES)

    def arrows(self, updn):
        return [updn.getChildAtIndex(i) for i in range(updn.childCount)]

    def test_the_preview_up_downs_name_their_arrows_and_read_their_value(self):
        # (up-down, its arrows, the label that shows its code)
        for name, next_name, prev_name, label in (
                ("Lead character", "Next lead character", "Previous lead character", "Lead #: "),
                ("Follow character", "Next follow character", "Previous follow character",
                 "Follow #: ")):
            with self.subTest(up_down=name):
                updn = self.up_down(self.main, name)
                self.assertEqual(updn.getRoleName(), "spin button")
                self.assertEqual(sorted(a.name for a in self.arrows(updn)),
                                 sorted([next_name, prev_name]))
                start = int(current_value(updn))
                act(wait_find(updn, name=next_name, role="push button"), "Press")
                wait_for(lambda: current_value(updn) == start + 1, what="one step up")
                wait_find(self.main, name=label + str(start + 1), role="label")
                self.assertTrue(value_text(updn).startswith(str(start + 1)), value_text(updn))
                act(wait_find(updn, name=prev_name, role="push button"), "Press")
                wait_for(lambda: current_value(updn) == start, what="one step down")
                set_value(updn, 65)  # as a screen reader sets a value
                wait_find(self.main, name=label + "65", role="label",
                          what="the label following the value set")
                wait_until(lambda: value_text(updn), lambda t: t == "65, A",
                           what="the value text '65, A'")

    def test_the_glyph_names_follow_the_rom_chosen_in_the_character_rom_window(self):
        lead = self.up_down(self.main, "Lead character")
        preview = wait_find(self.main, name="LCD preview")
        set_value(lead, 200)  # a code whose glyphs differ between the two ROMs
        wait_find(self.main, name="Lead #: 200", role="label")
        japanese, described = value_text(lead), preview.description
        self.assertTrue(japanese.startswith("200, "), japanese)
        rom = self.opened("Character ROM", lambda: self.menu("Edit", "Character ROM..."))
        combo = wait_find(rom, role="combo box", pred=lambda n: n.name.startswith("A00"))
        # Qt's bridge selects a combo box's item without choosing it: the keyboard chooses,
        # in the window that has it.
        run("xdotool", "windowactivate", "--sync", self.app.visible_windows("Character ROM")[0])
        self.tab_to(rom, combo)
        run("xdotool", "key", "--clearmodifiers", "Down")
        wait_for(lambda: combo.name.startswith("A02"), what="the ROM chosen")
        wait_for(lambda: value_text(lead) != japanese, what="the glyph name to follow the ROM")
        self.assertTrue(value_text(lead).startswith("200, "), value_text(lead))
        wait_for(lambda: preview.description != described,
                 what="the preview's description to follow the ROM")

    def test_load_characters_up_down_names_its_arrows_and_its_picture_follows(self):
        box = self.opened("Load Character", lambda: self.menu("Edit", "Load Character..."))
        self.addCleanup(lambda: showing(box) and self.press(box, "Cancel"))
        updn = self.up_down(box, "Char #")
        self.assertEqual(updn.getRoleName(), "spin button")
        names = sorted(a.name for a in self.arrows(updn))
        self.assertEqual(len(names), 2, names)
        self.assertTrue(names[0].startswith("Next ") and names[1].startswith("Previous "),
                        names)
        picture = wait_find(box, name="Character preview")
        before = picture.description
        self.assertTrue(before, "the picture has no description")
        act(wait_find(updn, name=names[0], role="push button"), "Press")
        wait_find(box, name="Char #: 33", role="label")
        self.assertTrue(value_text(updn).startswith("33"), value_text(updn))
        wait_for(lambda: picture.description != before, what="the description to follow")
        set_value(updn, 65)
        wait_find(box, name="Char #: 65", role="label", what="the label following the value")
        wait_until(lambda: picture.description, lambda d: "65" in d,
                   what="the picture's description of 65")

    def test_the_preview_describes_what_it_shows_and_follows_an_edit(self):
        preview = wait_find(self.main, name="LCD preview")
        first = preview.description
        self.assertTrue(first, "the preview has no description")
        act(self.dot(1, 1), "Toggle")
        self.wait_line([0x10, 0, 0, 0, 0, 0, 0, 0])
        wait_until(lambda: preview.description, lambda d: d != first,
                   what="the preview's description to follow the edit")
        edited = preview.description
        act(wait_find(self.main, name="Next lead character", role="push button"), "Press")
        wait_for(lambda: preview.description != edited,
                 what="the preview's description to follow the lead character")

    def test_the_set_windows_slots_and_display_describe_what_they_show(self):
        sets = self.opened("Character Set", lambda: self.menu("Edit", "Character Set..."))
        slot = wait_find(sets, name="Slot 0", role="push button")
        first = slot.description
        self.assertTrue(first, "slot 0 has no description")
        act(self.dot(1, 1), "Toggle")
        wait_for(lambda: slot.description != first, what="slot 0's description to follow")
        self.assertIn("$10", slot.description)
        display = wait_find(sets, name="Display")
        shown = display.description
        self.assertTrue(shown, "the display has no description")
        set_text(wait_find(sets, name="Display text", role="text"), "Hi")
        wait_until(lambda: display.description, lambda d: d != shown and "H" in d,
                   what="the display's description to follow the text")

    def test_names_read_as_they_are_meant(self):
        for caption in ("Font", "Preview"):
            with self.subTest(group=caption):
                wait_find(self.main, name=caption, role="panel", what="the group " + caption)
        bar = wait_find(self.main, role="tool bar")
        self.assertTrue(bar.name.strip(), "the tool bar has no name")
        unmodified = self.status_panels()[1].name
        self.assertTrue(unmodified.strip(), "status panel 1 has no name while unmodified")
        self.assertNotEqual(unmodified, "Modified")
        act(self.dot(1, 1), "Toggle")
        wait_for(lambda: self.status_panels()[1].name == "Modified", what="the mark")
        about = self.opened("About", lambda: self.menu("Help", "About..."))
        self.assertEqual(about.name, "About Celvora")
        self.press(about, "OK")


if __name__ == "__main__":
    unittest.main()
