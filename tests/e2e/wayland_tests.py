"""The program as a native Wayland client (run_wayland.sh), acted on through the
accessibility bus. A Wayland client can neither place its windows nor learn where they
are, so the positions stored by an earlier session stay exactly as they are."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import pyatspi

from celvora_e2e import BIN_DIR, WORK, wait_for

MAIN_KEY = r"HKEY_CURRENT_USER\Software\VarnelloInc\Pixmora\Main"
TIPS_KEY = r"HKEY_CURRENT_USER\Software\VarnelloInc\Pixmora\Tips"
SETTINGS = os.path.join(os.environ["XDG_CONFIG_HOME"], "VarnelloInc", "Pixmora.reg")


def write_settings(keys):
    """The settings file in the store's own format (a regedit export, CR LF line ends)."""
    text = "Windows Registry Editor Version 5.00\r\n\r\n"
    for key, values in keys.items():
        text += "[%s]\r\n" % key
        text += "".join('"%s"=dword:%08x\r\n' % (n, v & 0xFFFFFFFF) for n, v in values.items())
        text += "\r\n"
    os.makedirs(os.path.dirname(SETTINGS), exist_ok=True)
    with open(SETTINGS, "wb") as f:
        f.write(text.encode("ascii"))


def read_settings():
    """{key: {name: data}} of the settings file, data as written ("dword:0000007b")."""
    with open(SETTINGS, "rb") as f:
        raw = f.read()
    text = raw.decode("utf-16") if raw.startswith(b"\xff\xfe") else raw.decode("utf-8")
    keys, key = {}, None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            key = keys.setdefault(line[1:-1], {})
        elif key is not None and line.startswith('"') and '"=' in line:
            name, data = line[1:].split('"=', 1)
            key[name] = data
    return keys


class WaylandApp:
    """One run of the program; it is found on the accessibility bus by its process."""

    def __init__(self):
        self.workdir = tempfile.mkdtemp(dir=WORK)
        for name in ("qorda.txt", "QORDA.chm"):
            if os.path.exists(os.path.join(BIN_DIR, name)):
                shutil.copy(os.path.join(BIN_DIR, name), self.workdir)
        self.log = os.path.join(WORK, "pixmora.log")
        with open(self.log, "a") as log:
            self.proc = subprocess.Popen([os.path.join(BIN_DIR, "Pixmora")], cwd=self.workdir,
                                         stdout=subprocess.DEVNULL, stderr=log)
        self.app = wait_for(self._find_app, timeout=20, what="the program on the accessibility bus")

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.get_process_id() == self.proc.pid:
                return a
        return None

    def find(self, name, role, root=None, shown=True):
        """The accessible of that name and role; with shown, only one on show (hidden
        windows stay in the tree, and so do the items of closed menus)."""
        def match(node):
            return (node is not None and node.name == name and node.getRoleName() == role and
                    (not shown or node.getState().contains(pyatspi.STATE_SHOWING)))
        return pyatspi.findDescendant(root or self.app, match, True)

    def wait_find(self, name, role, root=None, shown=True):
        return wait_for(lambda: self.find(name, role, root, shown), what="%s %r" % (role, name))

    def wait_gone(self, name, role):
        wait_for(lambda: self.find(name, role) is None, what="%s %r to go" % (role, name))

    @staticmethod
    def act(node, *names):
        """Runs the first of the named actions that the node offers (as a screen reader's
        user does), which is how these tests act without an input seat."""
        action = node.queryAction()
        offered = [action.getName(i) for i in range(action.nActions)]
        for name in names:
            if name in offered:
                action.doAction(offered.index(name))
                return
        raise AssertionError("%r offers %r, not %r" % (node.name, offered, names))

    def choose(self, item):
        self.act(self.wait_find(item, "menu item", shown=False), "Press", "press", "Click", "click")

    def choose_modal(self, item):
        """Chooses a menu item that opens a modal dialog: the program answers the action
        only once the dialog has closed, so a process of its own waits for that answer."""
        self.wait_find(item, "menu item", shown=False)
        return subprocess.Popen([sys.executable, __file__, "--choose", str(self.proc.pid), item],
                                cwd=os.path.dirname(__file__))

    def log_text(self):
        with open(self.log) as f:
            return f.read()

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class StoredPositions(unittest.TestCase):
    def setUp(self):
        self.app = None

    def tearDown(self):
        if self.app:
            self.app.kill()

    def test_exit_leaves_the_stored_positions_as_they_are(self):
        write_settings({MAIN_KEY: {"Top": 123, "Left": 456},
                        TIPS_KEY: {"Show On Startup": 1, "Current Tip": 0, "Top": -20, "Left": 654}})
        before = read_settings()
        self.app = a = WaylandApp()
        a.wait_find("Celvora - Tip of the Day", "dialog")  # asked for at start-up
        a.act(a.wait_find("Show Tips on Startup", "check box"), "Toggle", "Press", "press")
        wait_for(lambda: not a.find("Show Tips on Startup", "check box").getState().contains(
            pyatspi.STATE_CHECKED), what="the box unticked")
        # The dialogs that a computed position would centre open and close as usual.
        for item, dialog, button in (("Load Character...", "Load Character", "Cancel"),
                                     ("About...", "About Celvora", "OK")):
            chooser = a.choose_modal(item)
            window = a.wait_find(dialog, "dialog")
            a.act(a.wait_find(button, "push button", window), "Press", "press")
            a.wait_gone(dialog, "dialog")
            self.assertEqual(chooser.wait(20), 0, item)
        a.choose("Exit")
        self.assertEqual(a.proc.wait(20), 0, a.log_text())

        after = read_settings()
        for key, name in ((MAIN_KEY, "Top"), (MAIN_KEY, "Left"), (TIPS_KEY, "Top"),
                          (TIPS_KEY, "Left")):
            self.assertEqual(after[key][name], before[key][name], "%s %s" % (key, name))
        # The Tip of the Day did store its other settings at the end.
        self.assertEqual(after[TIPS_KEY]["Show On Startup"], "dword:00000000")


def choose_in(pid, item):
    """--choose PID ITEM: runs the menu item of the program with that process id."""
    app = WaylandApp.__new__(WaylandApp)
    app.proc = type("Proc", (), {"pid": pid})
    app.app = wait_for(app._find_app, what="the program")
    app.choose(item)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--choose"]:
        choose_in(int(sys.argv[2]), sys.argv[3])
    else:
        unittest.main()
