"""End-to-end tests of drawing and the history with real input, of the grid from the
keyboard and through the accessibility bus, and of recovery after a real crash."""
import glob
import os
import tempfile
import unittest

import pyatspi
from gi.repository import GLib

from celvora_e2e import WORK, App, run, wait_for

EMPTY = "Char0 DATA $00,$00,$00,$00,$00,$00,$00,$00"


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


class FocusEvents:
    """The names of the objects a screen reader is told gained the focus."""

    def __init__(self):
        self.names = []
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:focused")

    def _heard(self, event):
        if event.detail1:
            self.names.append(event.source.name)

    def wait_for(self, name):
        def heard():
            context = GLib.MainContext.default()
            while context.iteration(False):
                pass
            return name in self.names
        wait_for(heard, what="a focus event for " + name)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._heard, "object:state-changed:focused")


class DrawAndUndo(unittest.TestCase):
    def setUp(self):
        self.app = App()

    def tearDown(self):
        self.app.close()

    def test_a_drag_across_a_row_is_one_step_undone_and_redone(self):
        a = self.app
        a.drag_cells([14, 13, 12, 11, 10])  # row 3, from column 1 to column 5
        drawn = "Char0 DATA $00,$00,$1F,$00,$00,$00,$00,$00"
        a.wait_line(drawn)
        self.assertTrue(a.find(name="Modified"))
        a.key("ctrl+z")
        a.wait_line(EMPTY)
        wait_for(lambda: not a.find_all(lambda n: n.name == "Modified"), what="no mark")
        a.key("ctrl+shift+z")
        a.wait_line(drawn)
        a.key("ctrl+z")
        a.wait_line(EMPTY)
        a.key("ctrl+y")
        a.wait_line(drawn)
        self.assertTrue(a.find(name="Row 3: $1F"))


class KeyboardAndScreenReader(unittest.TestCase):
    def setUp(self):
        self.app = App()

    def tearDown(self):
        self.app.close()

    def test_tab_arrows_and_space_draw_and_the_cursors_dot_has_the_focus(self):
        a = self.app
        events = FocusEvents()
        try:
            corner = a.find(name="Dot, row 1, column 1", role="check box")
            # From the font buttons, where the focus is at start: on to the grid.
            wait_for(lambda: focused(a.find(name="5 x 7 Font (standard; 8 characters)")),
                     what="the focus on the 5 x 7 button")
            for _ in range(3):  # the font buttons are one stop
                a.key("Tab")
            wait_for(lambda: focused(corner), what="the focus on the top left dot")
            events.wait_for("Dot, row 1, column 1")
            a.key("Right", "Down")
            target = a.find(name="Dot, row 2, column 2", role="check box")
            wait_for(lambda: focused(target), what="the focus on row 2, column 2")
            events.wait_for("Dot, row 2, column 2")
            self.assertFalse(focused(corner))
            a.key("space")
            a.wait_line("Char0 DATA $00,$08,$00,$00,$00,$00,$00,$00")  # not scrolled
            wait_for(lambda: checked(target), what="the dot checked")
        finally:
            events.close()

    def test_a_dot_toggled_through_the_accessibility_bus(self):
        a = self.app
        dot = a.find(name="Dot, row 1, column 3", role="check box")
        self.assertFalse(checked(dot))
        action = dot.queryAction()
        self.assertEqual(action.getName(0), "Toggle")
        action.doAction(0)
        a.wait_line("Char0 DATA $04,$00,$00,$00,$00,$00,$00,$00")
        wait_for(lambda: checked(dot), what="the dot checked")
        self.assertTrue(a.find(name="Row 1: $04"))
        self.assertTrue(a.find(name="Modified"))
        a.key("ctrl+z")
        a.wait_line(EMPTY)
        wait_for(lambda: not checked(dot), what="the dot unchecked")


class Recovery(unittest.TestCase):
    """Each test has a state folder of its own, shared by the copies it starts."""

    def setUp(self):
        self.state = tempfile.mkdtemp(dir=WORK)
        self.env = {"XDG_STATE_HOME": self.state}
        self.folder = os.path.join(self.state, "VarnelloInc", "Pixmora", "recovery")
        self.apps = []

    def tearDown(self):
        for app in self.apps:
            if app.proc.poll() is None:
                try:
                    app.close()
                except Exception:
                    app.proc.kill()
                    app.proc.wait()

    def start(self):
        app = App(extra_env=self.env)
        self.apps.append(app)
        return app

    def files(self):
        return glob.glob(os.path.join(self.folder, "*.recovery"))

    def draw_and_wait_for_the_file(self, app):
        app.click_cell(4)
        app.click_cell(6)
        app.wait_line("Char0 DATA $10,$02,$00,$00,$00,$00,$00,$00")
        return wait_for(self.files, what="the recovery file")  # within a second of the edit

    def question(self, app):
        try:
            return app.find(pred=lambda n: n.getRoleName() == "label" and
                            n.name.startswith("Restore the unsaved character from "))
        except AssertionError:
            return None

    def test_a_killed_copy_is_offered_at_the_next_start_and_yes_restores_it(self):
        first = self.start()
        self.draw_and_wait_for_the_file(first)
        first.proc.kill()  # SIGKILL: nothing is cleaned up
        first.proc.wait()
        self.assertEqual(len(self.files()), 1)

        second = self.start()
        label = wait_for(lambda: self.question(second), what="the question")
        self.assertRegex(label.name,
                         r"^Restore the unsaved character from \d{4}-\d\d-\d\d \d\d:\d\d\?$")
        box = label.parent
        self.assertEqual(box.name, "Celvora")
        second.click(second.find(name="Yes", role="push button", root=box))
        second.wait_line("Char0 DATA $10,$02,$00,$00,$00,$00,$00,$00")
        self.assertTrue(second.find(name="Modified"))
        self.assertTrue(second.find(name="Untitled.LCD"))
        second.wid = run("xdotool", "search", "--all", "--onlyvisible", "--pid",
                         str(second.proc.pid), "--name", "^Celvora$").split()[0]
        # The old file is gone; the restored work is kept in the second copy's own.
        wait_for(lambda: len(self.files()) == 1, what="the second copy's file")
        self.assertEqual(second.close(), 0)
        self.assertEqual(self.files(), [])

    def test_a_clean_exit_leaves_nothing_to_restore(self):
        first = self.start()
        self.draw_and_wait_for_the_file(first)
        self.assertEqual(first.close(), 0)  # answering No to saving
        self.assertEqual(self.files(), [])
        second = self.start()
        second.click_cell(0)  # no question stands in the way
        second.wait_line("Char0 DATA $01,$00,$00,$00,$00,$00,$00,$00")
        self.assertIsNone(self.question(second))

    def test_a_second_running_copy_is_not_offered_the_first_ones_file(self):
        first = self.start()
        kept = self.draw_and_wait_for_the_file(first)
        second = self.start()
        second.click_cell(0)
        second.wait_line("Char0 DATA $01,$00,$00,$00,$00,$00,$00,$00")
        self.assertIsNone(self.question(second))
        self.assertTrue(all(os.path.exists(f) for f in kept))
        first.key("ctrl+z")  # the first copy goes on as before, behind the second
        first.wait_line("Char0 DATA $10,$00,$00,$00,$00,$00,$00,$00")
        self.assertEqual(second.close(), 0)
        self.assertEqual(first.close(), 0)
        self.assertEqual(self.files(), [])
