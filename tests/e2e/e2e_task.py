"""A whole job with real input, as a new user does it: a battery indicator of six characters
on a 16 x 2 display. Slot 0 drawn with the mouse on the main window's grid, duplicated to the
next slot five times with one stroke more each time, the display text typed, the set saved,
the program ended and started again, the set opened from the recent files with its text,
Export Code with the six characters under plain names, Copy, and the clipboard read from
outside and compared with what the command-line tool exports from the saved file."""
import json
import os
import subprocess
import tempfile
import unittest

import pyatspi

from celvora_e2e import BIN_DIR, WORK, App, move_pointer, run, wait_for

# Slot 0: an empty battery (its cap, the sides, the bottom); each copy fills one more row
# from the bottom up, so slot 5 is full.
EMPTY_BATTERY = [0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F, 0x00]
# The strokes that draw it: (row, column) of the first and the last dot, rows and columns
# counted from 1 as the grid names its dots.
OUTLINE = [((1, 2), (1, 4)), ((2, 1), (7, 1)), ((2, 5), (7, 5)), ((7, 2), (7, 4))]
DISPLAY_TEXT = "Battery\n\\0\\1\\2\\3\\4\\5"


def battery(level):
    rows = list(EMPTY_BATTERY)
    for row in range(6 - level, 6):
        rows[row] = 0x1F
    return rows


def hex_rows(rows):
    return ",".join("$%02X" % r for r in rows)


def window_of(app, title):
    return wait_for(lambda: app.visible_windows(title), what="the window " + title)[0]


def title_of(wid):
    return run("xdotool", "getwindowname", wid).strip()


class BatteryIndicator(unittest.TestCase):
    def setUp(self):
        # Settings of its own: the recent files and the windows' places stay with this test.
        self.config = tempfile.mkdtemp(dir=WORK)
        self.app = App(extra_env={"XDG_CONFIG_HOME": self.config})

    def tearDown(self):
        a = self.app
        for wid in a.visible_windows("Character Set") if a.proc.poll() is None else []:
            run("xdotool", "windowactivate", "--sync", wid)
            run("xdotool", "key", "--clearmodifiers", "alt+F4")
        a.close()

    # --- what the user sees ---
    def status(self, text):
        """Waits for the status bar's document panel to read text ("battery.lcdset [3]")."""
        return wait_for(lambda: self.app.find_all(lambda n: n is not None and n.name == text),
                        what="the status " + text)

    def source_line(self):
        return self.app.text_of(self.app.find(name="Source line", role="text"))

    def wait_source(self, rows):
        line = "Char0 DATA " + hex_rows(rows)
        wait_for(lambda: self.source_line() == line, what="the source line " + line)

    def slot(self, n):
        return self.app.find(name="Slot %d" % n, role="push button")

    def wait_slot(self, n, rows):
        expected = "Codes %d and %d; rows %s" % (n, n + 8, hex_rows(rows))
        button = self.slot(n)
        wait_for(lambda: button.description == expected, what="slot %d: %s" % (n, expected))

    def modified(self):
        return bool(self.app.find_all(lambda n: n is not None and n.name == "Modified"))

    # --- real input ---
    def dot_centre(self, row, column):
        dot = self.app.find(name="Dot, row %d, column %d" % (row, column), role="check box")
        return self.app.centre(dot)

    def stroke(self, first, last):
        """Presses on the first dot, moves to the last with the button held, releases."""
        x, y = self.dot_centre(*first)
        tx, ty = self.dot_centre(*last)
        move_pointer(x, y)
        run("xdotool", "mousedown", "1")
        for step in range(1, 5):
            move_pointer(x + (tx - x) * step // 4, y + (ty - y) * step // 4)
        run("xdotool", "mouseup", "1")

    def shown_windows(self):
        return set(subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                   str(self.app.proc.pid), "--name", ""],
                                  capture_output=True, text=True).stdout.split())

    def duplicate_from_menu(self, n):
        """The slot's context menu, and "Duplicate to &Next Slot" in it chosen by its key.
        A popup menu is no child of the program on the accessibility bus (Qt leaves popups
        out), so it is waited for as the window it is."""
        before = self.shown_windows()
        self.app.click(self.slot(n), button=3)

        def new_menu():
            # The slot's tool tip is a window too, but one that says what it is.
            return {w for w in self.shown_windows() - before
                    if "_NET_WM_WINDOW_TYPE_TOOLTIP" not in subprocess.run(
                        ["xprop", "-id", w, "_NET_WM_WINDOW_TYPE"], capture_output=True,
                        text=True).stdout}
        menu = wait_for(new_menu, what="the slot's context menu")
        run("xdotool", "key", "--clearmodifiers", "n")  # the menu has the keyboard
        wait_for(lambda: not (self.shown_windows() & menu), what="the menu to close")

    def test_six_characters_drawn_saved_reopened_exported_and_copied(self):
        a = self.app
        a.key("alt+e")
        a.key("t")  # Character Se&t...
        set_window = window_of(a, "Character Set")
        self.status("Untitled.lcdset [0]")

        # Slot 0 on the main window's grid, stroke by stroke.
        for first, last in OUTLINE:
            self.stroke(first, last)
        self.wait_source(EMPTY_BATTERY)
        self.wait_slot(0, EMPTY_BATTERY)

        # Five copies, each with the next row from the bottom filled in one stroke.
        for level in range(1, 6):
            self.duplicate_from_menu(level - 1)
            self.status("Untitled.lcdset [%d]" % level)
            self.wait_source(battery(level - 1))  # the editor shows the copy
            row = 7 - level
            self.stroke((row, 2), (row, 4))
            self.wait_source(battery(level))
            self.wait_slot(level, battery(level))
        for level in range(6):  # the copies left the slots before them as they were
            self.wait_slot(level, battery(level))
        self.assertEqual(self.slot(6).description, "Codes 6 and 14; empty")

        text = a.find(name="Display text", role="text")
        a.click(text)
        run("xdotool", "key", "--clearmodifiers", "ctrl+a")
        first_line, second_line = DISPLAY_TEXT.split("\n")
        a.type_text(first_line)
        run("xdotool", "key", "--clearmodifiers", "Return")
        a.type_text(second_line)
        wait_for(lambda: a.text_of(text) == DISPLAY_TEXT, what="the display text")
        shown = ("Display, line 1: " + ", ".join("%d %s" % (ord(c), c) for c in "Battery")
                 + "; line 2: " + ", ".join("%d slot %d" % (n, n) for n in range(6)))
        picture = a.find(name="Display")
        wait_for(lambda: picture.description == shown, what="the display: " + shown)

        path = os.path.join(a.workdir, "battery.lcdset")
        a.key("alt+f")
        a.key("a")  # Save &As...
        a.answer_file_dialog("Save LCD Character Set", path)
        wait_for(lambda: os.path.exists(path), what="the set file")
        self.status("battery.lcdset [5]")
        wait_for(lambda: title_of(a.wid) == "battery.lcdset [5] - Celvora",
                 what="the main window's title naming the set")
        wait_for(lambda: not self.modified(), what="no modified mark after saving")
        with open(path, encoding="utf-8") as f:
            saved = json.load(f)
        rows = {c["slot"]: c["rows"] for c in saved["characters"]}
        for level in range(6):
            self.assertEqual(rows[level][:8], battery(level), "slot %d in the file" % level)
        self.assertEqual(saved["display"], {"columns": 16, "rows": 2, "backlight": "green",
                                            "text": DISPLAY_TEXT})

        # Saved: the set window closes without a question, and so does the program.
        run("xdotool", "windowactivate", "--sync", set_window)
        run("xdotool", "key", "--clearmodifiers", "alt+F4")
        wait_for(lambda: not a.visible_windows("Character Set"), what="the set window closed")
        wait_for(lambda: title_of(a.wid) != "battery.lcdset [5] - Celvora",
                 what="the main window's title no longer naming the set")
        run("xdotool", "windowactivate", "--sync", a.wid)
        a.key("alt+F4")
        self.assertEqual(a.proc.wait(10), 0)  # no question: nothing is left unsaved

        # Started again: File, 1 (the set saved last), and the set is back with its text.
        a = self.app = App(workdir=a.workdir, extra_env={"XDG_CONFIG_HOME": self.config})
        a.key("alt+f")
        recent = wait_for(lambda: a.find_all(
            lambda m: m is not None and m.getRoleName() == "menu item"
            and m.name == "1 battery.lcdset" and m.getState().contains(pyatspi.STATE_SHOWING)),
            what="the set in the recent files")
        self.assertEqual(len(recent), 1)
        run("xdotool", "key", "--clearmodifiers", "1")
        window_of(a, "Character Set")
        self.status("battery.lcdset [0]")
        wait_for(lambda: title_of(a.wid) == "battery.lcdset [0] - Celvora",
                 what="the main window's title naming the set again")
        text = a.find(name="Display text", role="text")
        wait_for(lambda: a.text_of(text) == DISPLAY_TEXT, what="the display text read back")
        picture = a.find(name="Display")
        wait_for(lambda: picture.description == shown, what="the display read back")
        for level in range(6):
            self.wait_slot(level, battery(level))
        self.wait_source(battery(0))
        self.assertFalse(self.modified())

        # Export Code: the six characters in use, named after the file, nothing doubled.
        a.click(a.find(name="Export Code...", role="push button"))
        dialog = wait_for(lambda: a.dialog("Export Code"), what="the Export Code dialog")
        name = a.find(name="Identifier name", role="text", root=dialog)
        self.assertEqual(a.text_of(name), "battery")
        view = a.find(name="Generated code", root=dialog)
        code = wait_for(lambda: a.text_of(view), what="the code on show")
        for level in range(6):
            self.assertIn("battery_%d" % level, code)
        self.assertNotIn("battery_6", code)
        self.assertNotIn("battery_battery_", code)

        a.click(a.find(name="Copy", role="push button", root=dialog))
        expected = subprocess.run(
            [os.path.join(BIN_DIR, "celvora"), "export", path, "--format", "arduino"],
            check=True, capture_output=True, text=True).stdout
        self.assertEqual(code, expected)
        self.assertEqual(wait_for(lambda: a.clipboard() == expected and a.clipboard(),
                                  what="the code on the clipboard"), expected)
        a.click(a.find(name="Close", role="push button", root=dialog))
        wait_for(lambda: a.dialog("Export Code") is None, what="the dialog to close")


if __name__ == "__main__":
    unittest.main()
