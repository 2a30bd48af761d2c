"""Takes the AppStream screenshot celvora-main.png from the real program: a heart drawn
with real clicks in a real X server, then the main window's picture.

    PYTHONPATH=packaging/screenshots tests/e2e/run.sh build/bin shoot

writes packaging/screenshots/celvora-main.png (or $CELVORA_SCREENSHOT)."""
import os
import unittest

from celvora_e2e import App, run, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
HEART = ".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....", "....."


class Screenshot(unittest.TestCase):
    def test_main_window_with_a_drawn_character(self):
        out = os.environ.get("CELVORA_SCREENSHOT", os.path.join(HERE, "celvora-main.png"))
        app = App()
        try:
            for row, dots in enumerate(HEART):
                for column, dot in enumerate(dots):
                    if dot == "#":
                        app.click_cell(row * 5 + 4 - column)
            wait_for(lambda: app.text_of(app.find(role="text")) ==
                     "Char0 DATA $00,$0A,$1F,$1F,$0E,$04,$00,$00", what="the heart")
            # Away from the grid, so no hover mark shows in the picture.
            run("xdotool", "mousemove", "--sync", "1270", "1010")
            run("import", "-window", app.wid, "-strip", out)
        finally:
            # The drawing is not to be kept: no save prompt, just the end of the process.
            app.proc.kill()
            app.proc.wait()


if __name__ == "__main__":
    unittest.main()
