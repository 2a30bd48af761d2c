"""The installed program started as the desktop starts it: the launcher's Exec= run in
its Path=, in a real X server, read back through the accessibility bus.

The launcher is $CELVORA_DESKTOP_FILE when set (the system-wide one of the installed
package), else that of the build tree installed into a fresh prefix."""
import os
import shutil
import subprocess
import tempfile
import unittest

from celvora_e2e import WORK, App, run, wait_for
from desktop_entry import exec_argv, read_entry
from installing import APP_ID, count_tips, fresh_prefix, install

TIPS_KEY = r"HKEY_CURRENT_USER\Software\VarnelloInc\Pixmora\Tips"
MISSING_TIPS = "Tips file (qorda.txt) is bad or missing."


def private_settings():
    """A config folder whose settings store asks for the Tip of the Day at start, in the
    store's own format (a regedit export, CR LF line ends). The dialog reads all four
    values of its key and reports a missing one, so all four are there."""
    config = tempfile.mkdtemp(prefix="config.", dir=WORK)
    os.makedirs(os.path.join(config, "VarnelloInc"))
    values = {"Show On Startup": 1, "Current Tip": 0, "Top": 428, "Left": 575}
    text = "Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n" % TIPS_KEY
    text += "".join('"%s"=dword:%08x\r\n' % item for item in values.items()) + "\r\n"
    with open(os.path.join(config, "VarnelloInc", "Pixmora.reg"), "wb") as f:
        f.write(text.encode("ascii"))
    return config


class LaunchedApp(App):
    """One run of the program from a desktop file; the finding and input of App."""

    def __init__(self, desktop_file, extra_env):
        entry = read_entry(desktop_file)
        self.entry = entry
        self.workdir = entry["Path"]
        env = dict(os.environ, **extra_env)
        with open(os.path.join(WORK, "pixmora.log"), "a") as log:
            self.proc = subprocess.Popen(exec_argv(entry["Exec"]), cwd=self.workdir, env=env,
                                         stdout=subprocess.DEVNULL, stderr=log)
        self.wid = run("xdotool", "search", "--sync", "--onlyvisible", "--pid",
                       str(self.proc.pid), "--name", "^Celvora$").split()[0]
        run("xdotool", "windowactivate", "--sync", self.wid)
        self.app = wait_for(self._find_app, what="the program on the accessibility bus")

    def close(self, timeout=10):
        """Alt+F4 on the main window; these runs change nothing, so no prompt comes."""
        if self.proc.poll() is None:
            self.key("alt+F4")
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise

    def has(self, **kw):
        try:
            return self.find(**kw)
        except AssertionError:
            return None


class InstalledLauncher(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop_file = os.environ.get("CELVORA_DESKTOP_FILE")
        cls.prefix = None
        if not cls.desktop_file:
            cls.prefix = fresh_prefix(WORK)
            install(cls.prefix)
            cls.desktop_file = os.path.join(cls.prefix, "share", "applications",
                                            APP_ID + ".desktop")

    @classmethod
    def tearDownClass(cls):
        if cls.prefix:
            shutil.rmtree(os.path.dirname(cls.prefix), ignore_errors=True)

    def launch(self):
        app = LaunchedApp(self.desktop_file, {"XDG_CONFIG_HOME": private_settings()})
        self.addCleanup(app.close)
        return app

    def test_program_runs_in_the_launchers_folder_and_shows_the_installed_tips(self):
        app = self.launch()
        folder = app.entry["Path"]
        self.assertEqual(os.path.realpath("/proc/%d/cwd" % app.proc.pid), os.path.realpath(folder))
        tips = count_tips(os.path.join(folder, "qorda.txt"))
        self.assertGreater(tips, 1)
        wait_for(lambda: app.has(name="Tip 1 of %d" % tips), what="Tip 1 of %d" % tips)
        self.assertTrue(app.has(name="Did you know?..."))
        self.assertIsNone(app.has(pred=lambda n: n.name.startswith(MISSING_TIPS)))

    def test_help_contents_open_from_the_installed_help_file(self):
        app = self.launch()
        wait_for(lambda: app.has(name="Tip 1 of %d" % count_tips(
            os.path.join(app.entry["Path"], "qorda.txt"))), what="the Tip of the Day")
        app.key("F1")
        wait_for(lambda: app.has(name="Welcome to Celvora"), what="the help contents")


if __name__ == "__main__":
    unittest.main()
