"""Drives the real program in a real X server: real input through xdotool, what the
user sees read back through the accessibility bus (AT-SPI), the clipboard and the screen."""
import os
import shutil
import subprocess
import tempfile
import time

import pyatspi

BIN_DIR = os.environ["CELVORA_BIN_DIR"]
WORK = os.environ["CELVORA_E2E_WORK"]


def run(*args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw).stdout


def move_pointer(x, y):
    """Moves the pointer there and waits until it is there. xdotool's --sync waits for a
    motion, so a pointer already in place would keep it waiting some 15 s."""
    loc = dict(line.split("=", 1) for line in
               run("xdotool", "getmouselocation", "--shell").split())
    if (int(loc["X"]), int(loc["Y"])) != (x, y):
        run("xdotool", "mousemove", "--sync", str(x), str(y))


def wait_for(predicate, timeout=10.0, what="condition"):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class App:
    """One run of the program, started in a fresh working directory."""

    def __init__(self, workdir=None, extra_env=None):
        self.workdir = workdir or tempfile.mkdtemp(dir=WORK)
        for name in ("qorda.txt", "QORDA.chm"):
            src = os.path.join(BIN_DIR, name)
            if os.path.exists(src) and not os.path.exists(os.path.join(self.workdir, name)):
                shutil.copy(src, self.workdir)
        env = dict(os.environ, **(extra_env or {}))
        with open(os.path.join(WORK, "pixmora.log"), "a") as log:
            self.proc = subprocess.Popen([os.path.join(BIN_DIR, "Pixmora")], cwd=self.workdir,
                                         env=env, stdout=subprocess.DEVNULL, stderr=log)
        # --all: the window of this process with that name (xdotool's default is either).
        # The main window names the set it edits in front ("icons.lcdset [0] - Celvora")
        # when the Character Set window opens with the program.
        self.wid = run("xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
                       str(self.proc.pid), "--name", "(^| - )Celvora$").split()[0]
        try:
            run("xdotool", "windowactivate", "--sync", self.wid, timeout=3)
        except subprocess.TimeoutExpired:
            # A question the program asks at start (a modal box) keeps the activation for
            # itself: xdotool would wait some 15 s for the main window before giving up.
            pass
        self.app = wait_for(self._find_app, what="the program on the accessibility bus")

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.get_process_id() == self.proc.pid:
                return a
        return None

    # --- what the user sees ---
    def find(self, name=None, role=None, pred=None, root=None):
        def match(node):
            if node is None:
                return False
            if name is not None and node.name != name:
                return False
            if role is not None and node.getRoleName() != role:
                return False
            return pred(node) if pred else True

        found = pyatspi.findDescendant(root or self.app, match, True)
        if found is None:
            raise AssertionError("no accessible %r (%r)" % (name, role))
        return found

    def dialog(self, title):
        """The window with this title, or None."""
        try:
            return self.find(name=title, role="dialog")
        except AssertionError:
            return None

    def answer_file_dialog(self, title, path):
        """Types the path into the dialog's file name box and presses Return. The keys go
        straight to the dialog once its box has the focus: focusing the main window first
        sends them towards a window the dialog blocks, and on a loaded machine they were
        lost on the way (the dialog stayed open)."""
        dialog = wait_for(lambda: self.dialog(title), what="the dialog " + title)

        def name_box():
            # Walked by hand: the dialog's file list has children that read as None.
            nodes = [dialog]
            while nodes:
                node = nodes.pop()
                if node is None:
                    continue
                if node.getRoleName() == "text" and node.getState().contains(
                        pyatspi.STATE_FOCUSED):
                    return node
                nodes.extend(node.getChildAtIndex(i) for i in range(node.childCount))
            return None
        box = wait_for(name_box, what="the file name box with the focus")
        run("xdotool", "key", "--clearmodifiers", "ctrl+a")
        self.type_text(path)
        wait_for(lambda: self.text_of(box) == path, what="the path typed in " + title)
        run("xdotool", "key", "--clearmodifiers", "Return")
        wait_for(lambda: self.dialog(title) is None, what="the dialog to close")

    def error_box_text(self):
        """The text of the error box on show (the window titled "Celvora" that holds an OK
        button), or None."""
        def is_box(node):
            return (node is not None and node.name == "Celvora"
                    and node.getRoleName() in ("alert", "dialog"))
        for box in self.find_all(is_box):
            labels = self.find_all(lambda n: n is not None and n.getRoleName() == "label"
                                   and bool(n.name), root=box)
            if labels and self.find_all(lambda n: n is not None and n.name == "OK", root=box):
                return labels[-1].name
        return None

    def answer_error_box(self):
        """Waits for the error box, presses its OK with the keyboard, returns its text."""
        text = wait_for(self.error_box_text, what="the error box")
        run("xdotool", "key", "--clearmodifiers", "Return")
        wait_for(lambda: self.error_box_text() is None, what="the error box to close")
        return text

    def visible_windows(self, title):
        """The program's visible windows with exactly this title."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.proc.pid), "--name", title],
                               capture_output=True, text=True).stdout
        return [w for w in found.split()
                if subprocess.run(["xdotool", "getwindowname", w], capture_output=True,
                                  text=True).stdout.strip() == title]

    def find_all(self, pred, root=None):
        return pyatspi.findAllDescendants(root or self.app, pred)

    @staticmethod
    def text_of(node):
        try:
            t = node.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return node.name

    @staticmethod
    def centre(node):
        ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return ext.x + ext.width // 2, ext.y + ext.height // 2

    def client_origin(self):
        """Screen position of the client area's top-left corner, from the source line box
        (which stands at 8, 368 in the client area)."""
        edit = self.find(role="text")
        ext = edit.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return ext.x - 8, ext.y - 368

    # --- real input ---
    def click_screen(self, x, y, button=1):
        move_pointer(x, y)
        run("xdotool", "click", str(button))

    def click(self, node, button=1):
        self.click_screen(*self.centre(node), button=button)

    def cell_centre(self, tag):
        ox, oy = self.client_origin()
        return ox + 128 - 26 * (tag % 5) + 12, oy + 56 + 26 * (tag // 5) + 12

    def click_cell(self, tag, button=1):
        self.click_screen(*self.cell_centre(tag), button=button)

    def drag_cells(self, tags, button=1):
        """Presses on the first cell, moves over the others with the button held, releases."""
        x, y = self.cell_centre(tags[0])
        move_pointer(x, y)
        run("xdotool", "mousedown", str(button))
        for tag in tags[1:]:
            x, y = self.cell_centre(tag)
            move_pointer(x, y)
        run("xdotool", "mouseup", str(button))

    def source_line(self):
        return self.text_of(self.find(role="text"))

    def wait_line(self, expected):
        return wait_for(lambda: self.source_line() == expected, what="the line " + expected)

    def key(self, *keys):
        run("xdotool", "windowfocus", "--sync", self.wid)
        run("xdotool", "key", "--clearmodifiers", *keys)

    def type_text(self, text):
        run("xdotool", "type", "--delay", "20", text)

    def clipboard(self):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                              text=True).stdout

    def pixel(self, x, y):
        out = run("import", "-window", "root", "-crop", "1x1+%d+%d" % (x, y), "txt:-")
        # "0,0: (0,0,0)  #000000  black"
        return out.splitlines()[-1].split("#")[1][:6].upper()

    def close(self, timeout=10):
        """Closes the main window as a user does (the window manager's Alt+F4) and answers
        No if the program asks to save changes."""
        if self.proc.poll() is None:
            # The window manager closes the active window: make it this one.
            try:
                run("xdotool", "windowactivate", "--sync", self.wid)
            except subprocess.CalledProcessError:
                pass
            self.key("alt+F4")
            end = time.monotonic() + timeout
            last_close = time.monotonic()
            while self.proc.poll() is None and time.monotonic() < end:
                try:
                    self.click(self.find(name="No", role="push button"))
                except Exception:  # no prompt, or the program has just gone
                    if time.monotonic() - last_close > 2 and self.proc.poll() is None:
                        # A window manager that started late may have lost the key.
                        try:
                            self.key("alt+F4")
                        except subprocess.CalledProcessError:
                            pass
                        last_close = time.monotonic()
                time.sleep(0.1)
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise
