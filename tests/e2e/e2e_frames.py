"""End-to-end test of the Screens window's frames with real input: a screen typed, two frames
added and typed, played on the display and stopped, the project saved through the real
dialog, Export Code copied, and the code compared with the tool's for the file saved."""
import json
import os
import subprocess
import tempfile
import time
import unittest

from celvora_e2e import BIN_DIR, WORK, App, run, wait_for


class ScreensWindowFrames(unittest.TestCase):
    def setUp(self):
        self.app = App(extra_env={"XDG_CONFIG_HOME": tempfile.mkdtemp(dir=WORK)})

    def tearDown(self):
        self.app.close()

    def frames(self):
        strip = self.app.find(name="Frames", role="list")
        return [strip.getChildAtIndex(i).name for i in range(strip.childCount)]

    def type_into_text(self, text):
        a = self.app
        box = a.find(name="Screen text", role="text")
        a.click(box)
        run("xdotool", "key", "--clearmodifiers", "ctrl+a")
        a.type_text(text)
        wait_for(lambda: a.text_of(box) == text, what="the text " + text)

    def test_two_frames_added_played_saved_and_exported(self):
        a = self.app
        a.key("alt+e")
        a.key("s")  # &Screens...
        wid = wait_for(lambda: a.visible_windows("Screens"), what="the Screens window")[0]
        run("xdotool", "windowmove", "--sync", wid, "0", "0")
        self.type_into_text("Frame A")
        for text in ("Frame B", "Frame C"):
            a.click(a.find(name="Add Frame", role="push button"))
            wait_for(lambda: a.text_of(a.find(name="Screen text", role="text")) == "",
                     what="a new blank frame selected")
            self.type_into_text(text)
        self.assertEqual(self.frames(),
                         ["Frame 0: 250 ms", "Frame 1: 250 ms", "Frame 2: 250 ms"])

        # Played: the display goes through every frame, each as its own picture.
        screens = a.find(name="Screens", pred=lambda n: n.getRoleName() in ("frame", "window"))
        display = a.find(name="Display", root=screens)
        a.click(a.find(name="Play", role="push button", root=screens))
        wait_for(lambda: a.find(name="Stop", role="push button"), what="Play to become Stop")
        seen = set()
        end = time.monotonic() + 5
        while len(seen) < 3 and time.monotonic() < end:
            seen.add(display.description)
            time.sleep(0.03)
        self.assertEqual(len(seen), 3, seen)
        for letter in "ABC":  # "... 32 space, 65 A": each frame's own text
            self.assertTrue(any("%d %s" % (ord(letter), letter) in d for d in seen), seen)
        a.click(a.find(name="Stop", role="push button"))
        wait_for(lambda: a.find(name="Play", role="push button"), what="Stop to become Play")
        frozen = display.description
        time.sleep(0.6)
        self.assertEqual(display.description, frozen)

        path = os.path.join(a.workdir, "spinner.lcdscreens")
        a.key("alt+f")  # the main window's File menu works on the project last active
        a.key("a")
        a.answer_file_dialog("Save LCD Screens", path)
        wait_for(lambda: os.path.exists(path), what="the project file")
        with open(path, encoding="utf-8") as f:
            saved = json.load(f)
        self.assertEqual([f["lines"] for f in saved["screens"][0]["frames"]],
                         [["Frame A"], ["Frame B"], ["Frame C"]])

        run("xdotool", "windowactivate", "--sync", wid)  # above the main window again
        a.click(a.find(name="Export Code...", role="push button", root=screens))
        dialog = wait_for(lambda: a.dialog("Export Code"), what="the Export Code dialog")
        a.click(a.find(name="Copy", role="push button", root=dialog))
        expected = subprocess.run(
            [os.path.join(BIN_DIR, "celvora"), "export", path, "--format", "arduino",
             "--name", "spinner"], check=True, capture_output=True, text=True).stdout
        self.assertIn("spinner_play(", expected)
        self.assertEqual(wait_for(lambda: a.clipboard() == expected and a.clipboard(),
                                  what="the code on the clipboard"), expected)
        a.click(a.find(name="Close", role="push button", root=dialog))


if __name__ == "__main__":
    unittest.main()
