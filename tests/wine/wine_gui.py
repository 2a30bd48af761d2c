"""The Windows editor under Wine, in Xvfb with openbox, driven by real X input (xdotool):
what a Windows user meets. Run by run.sh gui, which unpacks the package and sets
CELVORA_WINDOWS_PACKAGE, CELVORA_WINE and CELVORA_WINE_WORK."""
import os
import re
import subprocess
import time
import unittest

PACKAGE = os.environ["CELVORA_WINDOWS_PACKAGE"]
WINE = os.environ["CELVORA_WINE"]
WORK = os.environ["CELVORA_WINE_WORK"]
MAIN_KEY = r"HKCU\Software\VarnelloInc\Pixmora\Main"


def run(*args, timeout=30, check=True):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout,
                          check=check).stdout


def wine(*args, **kw):
    return run(WINE, *args, **kw)


def wait_for(predicate, timeout=30.0, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.2)


def windows_named(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                           capture_output=True, text=True)
    return found.stdout.split()


def geometry(wid):
    """The X window's position and size: x, y, width, height."""
    out = run("xdotool", "getwindowgeometry", "--shell", wid)
    values = dict(line.split("=", 1) for line in out.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def registry_values(key):
    """{name: (type, value)} of a key, as `wine reg query` prints it; None when absent."""
    result = subprocess.run([WINE, "reg", "query", key], capture_output=True, text=True,
                            timeout=30)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = (parts[1], parts[2].strip())
    return values


def dword(value):
    """A REG_DWORD as reg prints it (0x...), as a signed 32-bit number."""
    n = int(value, 16)
    return n - (1 << 32) if n >= 1 << 31 else n


def screenshot(wid):
    """The window's pixels: (width, height, rows of (r, g, b))."""
    _, _, width, height = geometry(wid)
    raw = subprocess.run(["import", "-window", wid, "-depth", "8", "rgb:-"],
                         capture_output=True, timeout=30, check=True).stdout
    rows = [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


class Pixmora:
    """One run of Pixmora.exe, started in the package's folder as its shortcut starts it."""

    def __init__(self, testcase):
        self.log = open(os.path.join(WORK, "pixmora.log"), "a")
        self.proc = subprocess.Popen([WINE, os.path.join(PACKAGE, "Pixmora.exe")],
                                     cwd=PACKAGE, stdout=self.log, stderr=self.log)
        testcase.addCleanup(self.kill)
        self.wid = wait_for(lambda: windows_named("^Celvora$"), 60,
                            "the main window titled Celvora")[0]
        run("xdotool", "windowactivate", "--sync", self.wid, check=False)

    def key(self, *keys):
        run("xdotool", "windowactivate", "--sync", self.wid, check=False)
        run("xdotool", "key", "--clearmodifiers", *keys)

    def click(self, x, y):
        """A real click at (x, y) of the main window's X window. The pointer is placed
        relative to the window itself: the position getwindowgeometry reports for a window
        the window manager has framed is off by its title bar."""
        run("xdotool", "mousemove", "--window", self.wid, "--sync", str(x), str(y))
        run("xdotool", "click", "1")

    def wait_exit(self, timeout=30):
        return self.proc.wait(timeout)

    def close(self, tries=3):
        """Alt+F4 until the program ends: a start that has just shown its window may not
        take keys yet, so one that leaves the window there is sent again."""
        for _ in range(tries - 1):
            self.key("alt+F4")
            try:
                return self.wait_exit(10)
            except subprocess.TimeoutExpired:
                if self.wid not in windows_named("^Celvora$"):
                    return self.wait_exit()  # closing, only slowly
        self.key("alt+F4")
        return self.wait_exit()

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def grid_origin(pixels):
    """Where the grid's top-left cell (the leftmost dot of row 0) starts in the window: the
    grid is 5 columns of 25-pixel cells, 26 apart, framed in one colour; the top-left
    cell is the first such frame from the top left. Each cell is closed on all four sides,
    so the larger frame of the panel around the grid is not taken for one."""
    width, height, rows = pixels
    for y in range(height - 26 * 8):
        for x in range(1, width - 26 * 5):
            frame = rows[y][x]
            if rows[y][x + 24] != frame or rows[y + 24][x] != frame or rows[y][x - 1] == frame:
                continue
            if rows[y + 12][x + 24] != frame or rows[y + 24][x + 12] != frame:
                continue
            inside = rows[y + 12][x + 12]
            if inside == frame:
                continue
            # The same cell again to the right and below, a pixel apart.
            if all(rows[y][x + 26 * c] == frame and rows[y + 12][x + 26 * c + 12] == inside
                   for c in range(5)) and all(rows[y + 26 * r][x] == frame for r in range(8)):
                return x, y, inside
    raise AssertionError("no grid of cells found in the main window")


class TestPixmoraUnderWine(unittest.TestCase):
    def setUp(self):
        # Each test meets the first start's registry: no key of the program's own.
        wine("reg", "delete", r"HKCU\Software\VarnelloInc", "/f", check=False)
        self.saved = os.path.join(PACKAGE, "WINETEST.LCD")
        if os.path.exists(self.saved):
            os.remove(self.saved)

    def test_starts_with_the_main_window_titled_celvora(self):
        app = Pixmora(self)
        _, _, width, height = geometry(app.wid)
        # The fixed client area of 441 x 418 pixels, with the menu bar above it.
        self.assertEqual(width, 441)
        self.assertGreaterEqual(height, 418)
        app.key("alt+F4")
        self.assertEqual(app.wait_exit(), 0)

    def test_draw_save_exit_stores_the_position_in_the_registry(self):
        app = Pixmora(self)
        x, y, unlit = grid_origin(screenshot(app.wid))
        # The leftmost dot of row 0 and the rightmost of row 1: bits 4 and 0.
        app.click(x + 12, y + 12)
        app.click(x + 26 * 4 + 12, y + 26 + 12)
        # The repaint follows the click when the program gets to it.
        wait_for(lambda: screenshot(app.wid)[2][y + 12][x + 12] != unlit, 10,
                 "the clicked cell to be lit")
        app.key("alt+f", "a")  # File > Save As...
        dialog = wait_for(lambda: windows_named("^Save LCD Definition$"), 30,
                          "the Save dialog")[0]
        run("xdotool", "windowactivate", "--sync", dialog, check=False)
        run("xdotool", "key", "--clearmodifiers", "ctrl+a")
        # The whole Windows path (Wine's Z: drive is /): where the dialog starts is the
        # system's choice (the Documents folder, or the one last used).
        run("xdotool", "type", "--delay", "20", "Z:" + self.saved.replace("/", "\\"))
        run("xdotool", "key", "--clearmodifiers", "Return")
        wait_for(lambda: os.path.exists(self.saved), 30, "the saved file")
        with open(self.saved, "rb") as f:
            self.assertEqual(f.read(), bytes([0x10, 0x01] + [0] * 9))
        wait_for(lambda: not windows_named("^Save LCD Definition$"), 30, "the dialog to close")
        left, top, _, _ = geometry(app.wid)
        app.key("alt+F4")
        self.assertEqual(app.wait_exit(), 0)

        stored = registry_values(MAIN_KEY)
        self.assertIsNotNone(stored, "the Main key exists after the first run")
        self.assertEqual(stored["Top"][0], "REG_DWORD")
        self.assertEqual(stored["Left"][0], "REG_DWORD")
        # The frame's corner: the client area's, less the frame and caption drawn around it.
        self.assertLessEqual(dword(stored["Left"][1]), left)
        self.assertLessEqual(dword(stored["Top"][1]), top)

        # The next start opens where the last one ended.
        again = Pixmora(self)
        self.assertEqual(geometry(again.wid)[:2], (left, top))
        again.close()

    def test_a_stored_position_is_applied_and_written_back(self):
        for name, value in (("Top", 123), ("Left", 321)):
            wine("reg", "add", MAIN_KEY, "/v", name, "/t", "REG_DWORD", "/d", str(value), "/f")
        app = Pixmora(self)
        app.key("alt+F4")
        self.assertEqual(app.wait_exit(), 0)
        stored = registry_values(MAIN_KEY)
        self.assertEqual((dword(stored["Top"][1]), dword(stored["Left"][1])), (123, 321))

    def test_a_stored_value_of_another_type_shows_the_error_box(self):
        wine("reg", "add", MAIN_KEY, "/v", "Top", "/t", "REG_SZ", "/d", "1", "/f")
        wine("reg", "add", MAIN_KEY, "/v", "Left", "/t", "REG_DWORD", "/d", "5", "/f")
        # Wine 8's message box copies nothing on Ctrl+C, so its text is read from Wine's
        # trace of the box it lays out (the msgbox channel: MSGBOX_OnInit L"text").
        trace = os.path.join(WORK, "pixmora-box.log")
        app = Pixmora.__new__(Pixmora)
        app.log = open(trace, "w")
        app.proc = subprocess.Popen([WINE, os.path.join(PACKAGE, "Pixmora.exe")], cwd=PACKAGE,
                                    stdout=app.log, stderr=app.log,
                                    env=dict(os.environ, WINEDEBUG="-all,+msgbox"))
        self.addCleanup(app.kill)
        # The caption is the application title.
        box = wait_for(lambda: windows_named("^Celvora$"), 60, "the error box")[0]

        def shown_texts():
            with open(trace, encoding="utf-8", errors="replace") as f:
                return re.findall(r'MSGBOX_OnInit L"(.*)"', f.read())

        texts = wait_for(shown_texts, 10, "the box's text in Wine's trace")
        self.assertEqual(texts, ["Invalid data type for 'Top'"])
        run("xdotool", "windowactivate", "--sync", box, check=False)
        run("xdotool", "key", "--clearmodifiers", "Return")
        app.wid = wait_for(lambda: [w for w in windows_named("^Celvora$") if w != box], 60,
                           "the main window after the box")[0]
        app.key("alt+F4")
        app.wait_exit()

    def test_about_box_shows_the_version_of_the_resource(self):
        app = Pixmora(self)
        app.key("alt+h", "a")  # Help > About...
        about = wait_for(lambda: windows_named("^About Celvora$"), 30, "the About box")[0]
        self.assertEqual(geometry(about)[2:], (320, 241))
        width, height, rows = screenshot(about)
        # lblVersion (15, 168, 97 x 17): white text on the picture. "Version 0.95 (Beta)"
        # fills most of it; "Version " alone, or "Version ?" (no resource), ends early.
        white = [x for x in range(15, 15 + 97) for y in range(168, 168 + 17)
                 if min(rows[y][x]) > 200]
        self.assertTrue(white, "the version label shows text")
        self.assertGreater(max(white) - min(white), 70,
                           "the version label reads Version 0.95 (Beta)")
        run("xdotool", "windowactivate", "--sync", about, check=False)
        run("xdotool", "key", "--clearmodifiers", "Return")  # OK
        wait_for(lambda: not windows_named("^About Celvora$"), 30, "the About box to close")
        app.key("alt+F4")
        app.wait_exit()

    def test_help_opens_the_help_file_in_the_viewer_and_closes_with_the_program(self):
        app = Pixmora(self)
        app.key("F1")
        wait_for(lambda: windows_named("^Celvora Help$"), 60, "the help viewer's window")
        app.key("alt+F4")
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(windows_named("^Celvora Help$"), [])


if __name__ == "__main__":
    unittest.main()
