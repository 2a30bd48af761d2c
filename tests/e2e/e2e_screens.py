"""End-to-end test of the Screens window with real input: opened from the menu, a glyph
drawn in the main window, two screens typed, Save As through the real dialog, Export Code,
Copy, and the clipboard read from outside."""
import json
import os
import subprocess
import tempfile
import unittest

from celvora_e2e import BIN_DIR, WORK, App, run, wait_for


class ScreensWindow(unittest.TestCase):
    def setUp(self):
        self.app = App(extra_env={"XDG_CONFIG_HOME": tempfile.mkdtemp(dir=WORK)})

    def tearDown(self):
        a = self.app
        if a.proc.poll() is None:
            for wid in a.visible_windows("Screens"):
                run("xdotool", "windowactivate", "--sync", wid)
                run("xdotool", "key", "--clearmodifiers", "alt+F4")
        a.close()

    def seen(self, name):
        """Whether something of this name is on show, without failing while it is not."""
        return bool(self.app.find_all(lambda n: n is not None and n.name == name))

    def type_into(self, name, text):
        a = self.app
        box = a.find(name=name, role="text")
        a.click(box)
        run("xdotool", "key", "--clearmodifiers", "ctrl+a")
        for i, line in enumerate(text.split("\n")):
            if i:
                run("xdotool", "key", "--clearmodifiers", "Return")
            a.type_text(line)
        wait_for(lambda: a.text_of(box) == text, what="the text " + text)

    def test_two_screens_saved_exported_and_copied(self):
        a = self.app
        a.key("alt+e")
        a.key("s")  # &Screens...
        wid = wait_for(lambda: a.visible_windows("Screens"), what="the Screens window")[0]
        # The main window above, the Screens window below it, over no more of it than its
        # status bar: the grid stays in sight and the whole Screens window on the screen.
        run("xdotool", "windowmove", "--sync", a.wid, "0", "0")
        run("xdotool", "windowmove", "--sync", wid, "0", "380")
        wait_for(lambda: self.seen("Untitled.lcdscreens"), what="the project in the status bar")

        a.click(a.find(name="Add Glyph", role="push button"))
        wait_for(lambda: self.seen("Untitled.lcdscreens [glyph_1]"), what="the new glyph")
        for row in (1, 2):
            a.click(a.find(name="Dot, row %d, column 1" % row, role="check box"))
        wait_for(lambda: a.source_line().startswith("Char0 DATA $10,$10,"), what="the glyph drawn")

        self.type_into("Screen text", "Batt {glyph_1}")
        a.click(a.find(name="Add", role="push button"))
        wait_for(lambda: self.seen("screen_2"), what="the second screen")
        self.type_into("Screen text", "Menu\n> Back")
        display = a.find(name="Display")
        wait_for(lambda: display.description.startswith("Display, line 1: 77 M"),
                 what="the display showing the second screen")

        path = os.path.join(a.workdir, "device.lcdscreens")
        a.key("alt+f")
        a.key("a")
        a.answer_file_dialog("Save LCD Screens", path)
        wait_for(lambda: os.path.exists(path), what="the screens file")
        wait_for(lambda: self.seen("device.lcdscreens [glyph_1]"), what="the project's name")
        with open(path, encoding="utf-8") as f:
            saved = json.load(f)
        self.assertEqual([s["lines"] for s in saved["screens"]],
                         [["Batt {glyph_1}"], ["Menu", "> Back"]])
        self.assertEqual(saved["glyphs"][0]["rows"][:3], [16, 16, 0])

        a.click(a.find(name="Export Code...", role="push button"))
        dialog = wait_for(lambda: a.dialog("Export Code"), what="the Export Code dialog")
        a.click(a.find(name="Copy", role="push button", root=dialog))
        expected = subprocess.run(
            [os.path.join(BIN_DIR, "celvora"), "export", path, "--format", "arduino"],
            check=True, capture_output=True, text=True).stdout
        self.assertEqual(wait_for(lambda: a.clipboard() == expected and a.clipboard(),
                                  what="the code on the clipboard"), expected)
        a.click(a.find(name="Close", role="push button", root=dialog))
        # Closed, it is only hidden: it opens again as it was, following the project.
        wait_for(lambda: not a.visible_windows("Export Code"), what="the dialog to close")


if __name__ == "__main__":
    unittest.main()
