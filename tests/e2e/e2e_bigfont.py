"""End-to-end test of the big fonts with real input: the Screens window opened from the
menu, its Big Fonts window, a font added and named, two big digits drawn with real drags
across their cells, Fit to Eight, the digits put on a screen as big text, the project saved
through the real dialog, Export Code copied and the clipboard read from outside."""
import json
import os
import subprocess
import tempfile
import unittest

from celvora_e2e import BIN_DIR, App, move_pointer, run, wait_for

# The big-font editor's grid: dots of 12 pixels, 2 between dots, 8 between cells, a margin
# of 4 (BigDotGrid.cpp).
DOT, DOT_GAP, CELL_GAP, MARGIN = 12, 2, 8, 4


def offset(index, per_cell):
    return MARGIN + index * (DOT + DOT_GAP) + (index // per_cell) * (CELL_GAP - DOT_GAP)


def window_of(app, title):
    return wait_for(lambda: app.visible_windows(title), what="the window " + title)[0]


def press(*keys):
    """Keys for the window that has the focus (App.key would focus the main window)."""
    run("xdotool", "key", "--clearmodifiers", *keys)


# A "1" and a "2" of a 2 x 2 font (10 dots across, 16 down), as the strokes that draw them:
# each stroke the dots the pointer passes, in order, with the button held.
ONE = [[(5, y) for y in range(1, 15)]]
TWO = [[(x, 1) for x in range(1, 9)] + [(8, y) for y in range(2, 8)]
       + [(x, 7) for x in range(7, 0, -1)] + [(1, y) for y in range(8, 15)]
       + [(x, 14) for x in range(2, 9)]]


def rows_of(strokes):
    lit = {dot for stroke in strokes for dot in stroke}
    return ["".join("#" if (x, y) in lit else "." for x in range(10)) for y in range(16)]


class BigDigits(unittest.TestCase):
    def setUp(self):
        self.config = tempfile.mkdtemp(dir=os.environ["CELVORA_E2E_WORK"])
        self.app = App(extra_env={"XDG_CONFIG_HOME": self.config})

    def tearDown(self):
        a = self.app
        if a.proc.poll() is None:
            for wid in a.visible_windows("Screens"):
                run("xdotool", "windowactivate", "--sync", wid)
                press("alt+F4")

                def closed():
                    for no in a.find_all(lambda n: n is not None and n.name == "No"
                                         and n.getRoleName() == "push button"):
                        a.click(no)
                    return not a.visible_windows("Screens")
                wait_for(closed, what="the Screens window to close")
        a.close()

    def draw(self, strokes):
        grid = self.app.find(name="Big glyph dots")
        ext = grid.queryComponent().getExtents(0)  # desktop coordinates
        for stroke in strokes:
            def at(dot):
                x, y = dot
                return (ext.x + offset(x, 5) + DOT // 2, ext.y + offset(y, 8) + DOT // 2)
            move_pointer(*at(stroke[0]))
            run("xdotool", "mousedown", "1")
            for dot in stroke[1:]:
                move_pointer(*at(dot))
            run("xdotool", "mouseup", "1")

    def choose_glyph(self, character):
        a = self.app
        a.click(a.find(name="Big glyph " + character, role="list item"))

    def test_two_digits_drawn_fitted_shown_on_a_screen_and_exported(self):
        a = self.app
        a.key("alt+e")
        a.key("s")  # &Screens...
        screens = window_of(a, "Screens")
        run("xdotool", "windowmove", "--sync", screens, "0", "20")  # it is wider than half the screen
        a.click(a.find(name="Big Fonts...", role="push button"))
        fonts = window_of(a, "Big Fonts")
        run("xdotool", "windowmove", "--sync", fonts, "330", "560")

        a.click(a.find(name="Add Font", role="push button"))
        wait_for(lambda: a.find_all(lambda n: n is not None and n.name == "big_1"
                                    and n.getRoleName() == "list item"), what="the new font")
        a.click(a.find(name="Big font name", role="text"))
        press("ctrl+a")
        a.type_text("clock")
        press("Return")
        wait_for(lambda: a.find_all(lambda n: n is not None and n.name == "clock"
                                    and n.getRoleName() == "list item"), what="the font renamed")

        self.choose_glyph("1")
        self.draw(ONE)
        self.choose_glyph("2")
        self.draw(TWO)
        wait_for(lambda: a.find(name="Modified"), what="the project modified")
        a.click(a.find(name="Fit to Eight", role="push button"))
        result = a.find(name="Fit result")
        # Two digits need no more than eight patterns: the fit leaves them as drawn.
        wait_for(lambda: result.description.startswith("Exact: "), what="the fit's result")

        text = a.find(name="Screen text", role="text")
        a.click(text)
        press("ctrl+a")
        a.type_text("{big:clock:12}")
        wait_for(lambda: a.text_of(text) == "{big:clock:12}", what="the screen text")
        picture = a.find(name="Display")
        # The big text is custom characters on both lines: 1 is a blank ROM cell beside one.
        wait_for(lambda: "slot" in picture.description, what="the big digits on the display")

        path = os.path.join(a.workdir, "clock.lcdscreens")
        a.key("alt+f")
        a.key("a")
        a.answer_file_dialog("Save LCD Screens", path)
        wait_for(lambda: os.path.exists(path), what="the screens file")
        with open(path, encoding="utf-8") as f:
            saved = json.load(f)
        font = saved["big_fonts"][0]
        self.assertEqual((font["name"], font["size"]), ("clock", "2x2"))
        glyphs = {g["char"]: g["rows"] for g in font["glyphs"]}
        self.assertEqual(glyphs["1"], rows_of(ONE))
        self.assertEqual(glyphs["2"], rows_of(TWO))
        self.assertEqual(saved["screens"][0]["lines"], ["{big:clock:12}"])
        report = subprocess.run([os.path.join(BIN_DIR, "celvora"), "screens", path, "--fit",
                                 "clock"], check=True, capture_output=True, text=True).stdout
        self.assertIn("exact", report.lower())

        a.click(a.find(name="Export Code...", role="push button"))
        dialog = wait_for(lambda: a.dialog("Export Code"), what="the Export Code dialog")
        a.click(a.find(name="Copy", role="push button", root=dialog))
        expected = subprocess.run(
            [os.path.join(BIN_DIR, "celvora"), "export", path, "--format", "arduino",
             "--name", "clock"], check=True, capture_output=True, text=True).stdout
        self.assertIn("clock_print_big(", expected)
        self.assertEqual(wait_for(lambda: a.clipboard() == expected and a.clipboard(),
                                  what="the code on the clipboard"), expected)
        a.click(a.find(name="Close", role="push button", root=dialog))
        # The window keeps its dialog (hidden) for its next Export Code.
        wait_for(lambda: not a.visible_windows("Export Code"), what="the dialog to close")


if __name__ == "__main__":
    unittest.main()
