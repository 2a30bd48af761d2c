"""Where the windows first open on a 1366 x 768 screen under a window manager (run with
CELVORA_SCREEN=1366x768x24): the Character Set window beside the main window, neither over
the other, and the help viewer wholly on the screen."""
import re
import tempfile
import unittest

from celvora_e2e import WORK, App, run, wait_for


def outer_rect(wid):
    """The window's frame on the screen (left, top, right, bottom), decorations included."""
    geometry = run("xdotool", "getwindowgeometry", "--shell", wid)
    g = dict(line.split("=", 1) for line in geometry.split())
    x, y, w, h = (int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    extents = run("xprop", "-id", wid, "_NET_FRAME_EXTENTS")
    m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
    left, right, top, bottom = (int(v) for v in m.groups()) if m else (0, 0, 0, 0)
    return x - left, y - top, x + w + right, y + h + bottom


def screen_size():
    out = run("xdotool", "getdisplaygeometry").split()
    return int(out[0]), int(out[1])


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


# Asked for a frame position, the window manager here puts the frame a pixel to the right
# of it (1366 x 768 then shows the set window's last column of border off the screen).
SLACK = 2


def inside(rect, size):
    return (rect[0] >= -SLACK and rect[1] >= -SLACK and rect[2] <= size[0] + SLACK
            and rect[3] <= size[1] + SLACK)


class FirstPlaces(unittest.TestCase):
    def setUp(self):
        self.assertEqual(screen_size(), (1366, 768))
        self.app = App(extra_env={"XDG_CONFIG_HOME": tempfile.mkdtemp(dir=WORK)})

    def tearDown(self):
        self.app.close()

    def window(self, title):
        return wait_for(lambda: self.app.visible_windows(title), what=title)[0]

    def test_the_set_window_opens_beside_the_main_window(self):
        a = self.app
        a.key("alt+e")
        a.key("t")  # Character Se&t...
        set_window = self.window("Character Set")
        wait_for(lambda: a.find(name="Untitled.lcdset [0]"), what="the set in the status bar")
        main, beside = outer_rect(a.wid), outer_rect(set_window)
        self.assertFalse(overlap(main, beside), (main, beside))
        self.assertTrue(inside(main, (1366, 768)), main)
        self.assertTrue(inside(beside, (1366, 768)), beside)

    def test_the_help_viewer_opens_inside_the_screen(self):
        self.app.key("F1")
        viewer = outer_rect(self.window("Celvora Help"))
        self.assertTrue(inside(viewer, (1366, 768)), viewer)
