"""End-to-end test of the Character Set window with real input: opened from the menu, two
slots drawn with real clicks, display text typed, Save Set As through the real dialog,
Export Code, Copy, and the clipboard read from outside."""
import json
import os
import subprocess
import tempfile
import unittest

import pyatspi

from celvora_e2e import BIN_DIR, WORK, App, move_pointer, run, wait_for


def window_of(app, title):
    return wait_for(lambda: app.visible_windows(title), what="the window " + title)[0]


def close_set_window(app):
    """Closes it as a user does (the window manager's Alt+F4), answering No to saving."""
    for wid in app.visible_windows("Character Set"):
        run("xdotool", "windowactivate", "--sync", wid)
        run("xdotool", "key", "--clearmodifiers", "alt+F4")

        def closed():
            for no in app.find_all(lambda n: n is not None and n.name == "No"
                                   and n.getRoleName() == "push button"):
                app.click(no)
            return not app.visible_windows("Character Set")
        wait_for(closed, what="the set window to close")


class CharacterSetWindow(unittest.TestCase):
    def setUp(self):
        # A settings folder of its own: what the window keeps there stays with this test.
        self.config = tempfile.mkdtemp(dir=WORK)
        self.app = App(extra_env={"XDG_CONFIG_HOME": self.config})

    def tearDown(self):
        if self.app.proc.poll() is None:
            close_set_window(self.app)
        self.app.close()

    def open_set_window(self):
        a = self.app
        a.key("alt+e")
        a.key("t")  # Character Se&t...
        wid = window_of(a, "Character Set")
        # Beside the main window, so that neither covers the other.
        run("xdotool", "windowmove", "--sync", wid, "600", "40")
        wait_for(lambda: a.find(name="Untitled.lcdset [0]"), what="the set in the status bar")
        return wid

    def dot(self, row, column):
        return self.app.find(name="Dot, row %d, column %d" % (row, column), role="check box")

    def source_line(self):
        return self.app.text_of(self.app.find(name="Source line", role="text"))

    def test_draw_two_slots_type_text_save_the_set_export_and_copy(self):
        a = self.app
        self.open_set_window()
        a.click(self.dot(1, 1))  # slot 0: row 1, leftmost dot
        wait_for(lambda: self.source_line().startswith("Char0 DATA $10,"), what="slot 0 drawn")
        slot1 = a.find(name="Slot 1", role="push button")
        a.click(slot1)
        wait_for(lambda: a.find(name="Untitled.lcdset [1]"), what="slot 1 selected")
        self.assertTrue(slot1.getState().contains(pyatspi.STATE_CHECKED))
        self.assertTrue(slot1.description.startswith("Codes 1 and 9; "))
        for row in (1, 2, 3):
            a.click(self.dot(row, 5))
        wait_for(lambda: self.source_line() == "Char0 DATA $01,$01,$01,$00,$00,$00,$00,$00",
                 what="slot 1 drawn")
        wait_for(lambda: slot1.description == "Codes 1 and 9; rows $01,$01,$01,$00,$00,$00,$00,$00",
                 what="the slot's picture following the edits")
        self.assertTrue(a.find(name="Modified"))

        text = a.find(name="Display text", role="text")
        a.click(text)
        run("xdotool", "key", "--clearmodifiers", "ctrl+a")
        a.type_text("Hi \\0\\1")
        wait_for(lambda: a.text_of(text) == "Hi \\0\\1", what="the display text")
        picture = a.find(name="Display")
        wait_for(lambda: picture.description.startswith(
            "Display, line 1: 72 H, 105 i, 32 space, 0 slot 0, 1 slot 1"), what="the display")

        path = os.path.join(a.workdir, "icons.lcdset")
        a.key("alt+f")
        a.key("a")
        a.answer_file_dialog("Save LCD Character Set", path)
        wait_for(lambda: os.path.exists(path), what="the set file")
        wait_for(lambda: a.find(name="icons.lcdset [1]"), what="the set's name")
        with open(path, encoding="utf-8") as f:
            saved = json.load(f)
        rows = {c["slot"]: c["rows"] for c in saved["characters"]}
        self.assertEqual(saved["mode"], "5x7")
        self.assertEqual(rows[0], [16, 0, 0, 0, 0, 0, 0, 0])
        self.assertEqual(rows[1], [1, 1, 1, 0, 0, 0, 0, 0])

        a.click(a.find(name="Export Code...", role="push button"))
        dialog = wait_for(lambda: a.dialog("Export Code"), what="the Export Code dialog")
        a.click(a.find(name="Copy", role="push button", root=dialog))
        expected = subprocess.run(
            [os.path.join(BIN_DIR, "celvora"), "export", path, "--format", "arduino",
             "--name", "icons"], check=True, capture_output=True, text=True).stdout
        self.assertEqual(wait_for(lambda: a.clipboard() == expected and a.clipboard(),
                                  what="the code on the clipboard"), expected)
        a.click(a.find(name="Close", role="push button", root=dialog))
        wait_for(lambda: a.dialog("Export Code") is None, what="the dialog to close")

    def test_a_slot_dragged_onto_another_moves_there(self):
        a = self.app
        self.open_set_window()
        a.click(self.dot(1, 1))  # slot 0 gets a dot
        wait_for(lambda: self.source_line().startswith("Char0 DATA $10,"), what="slot 0 drawn")
        x, y = a.centre(a.find(name="Slot 0", role="push button"))
        tx, ty = a.centre(a.find(name="Slot 3", role="push button"))
        move_pointer(x, y)
        run("xdotool", "mousedown", "1")
        for step in range(1, 11):  # past the drag distance, then on to the target
            move_pointer(x + (tx - x) * step // 10, y + (ty - y) * step // 10)
        run("xdotool", "mouseup", "1")
        # The selected character went along: the editor still shows it, now as slot 3.
        wait_for(lambda: a.find(name="Untitled.lcdset [3]"), what="the slot moved")
        slot3 = a.find(name="Slot 3", role="push button")
        self.assertTrue(slot3.description.startswith("Codes 3 and 11; rows $10,"))
        self.assertEqual(a.find(name="Slot 0", role="push button").description,
                         "Codes 0 and 8; empty")

    def test_open_as_the_program_ends_it_opens_again_at_the_next_start(self):
        a = self.app
        self.open_set_window()
        a.key("alt+F4")  # the main window: the program ends, the set window still open
        self.assertEqual(a.proc.wait(10), 0)
        again = App(extra_env={"XDG_CONFIG_HOME": self.config})
        self.app = again
        window_of(again, "Character Set")
        wait_for(lambda: again.find(name="Untitled.lcdset [0]"), what="the set at start")
        # The main window's title says what it edits.
        self.assertEqual(run("xdotool", "getwindowname", again.wid).strip(),
                         "Untitled.lcdset [0] - Celvora")


if __name__ == "__main__":
    unittest.main()
