"""The Debian package installed for real with apt-get, the program started from the
system's launcher, and apt-get remove leaving nothing of it behind.

This changes the machine, so it runs only when asked (CELVORA_SYSTEM_INSTALL=1, which CI
sets), only as root, only when no celvora package is installed already (one that someone
installed on purpose is never touched), and never twice at once (a lock file in
/run/lock). The package is purged again however the test ends."""
import fcntl
import os
import shutil
import subprocess
import tempfile
import unittest

from installing import APP_ID
from test_package_deb import build_package

APT = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=120"]
E2E_RUN = os.environ.get("CELVORA_E2E_RUN", "")
ICON_CACHE = "/usr/share/icons/hicolor/icon-theme.cache"
# Machine-wide, like the package itself, and emptied at boot.
LOCK_DIR = "/run/lock" if os.path.isdir("/run/lock") else tempfile.gettempdir()


def package_state():
    result = subprocess.run(["dpkg-query", "-W", "-f", "${db:Status-Status}", "celvora"],
                            capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else "not-installed"


def owned_by_another_package(path):
    result = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    owners = {p.strip() for line in result.stdout.splitlines()
              for p in line.rsplit(":", 1)[0].split(",")}
    return bool(owners - {"celvora"})


def icon_cache_names_the_app():
    if not os.path.exists(ICON_CACHE):
        return False
    with open(ICON_CACHE, "rb") as f:
        return APP_ID.encode() in f.read()


def run(args):
    result = subprocess.run(args, capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError("%s failed:\n%s%s" % (" ".join(args), result.stdout, result.stderr))
    return result.stdout


class SystemInstall(unittest.TestCase):
    def setUp(self):
        if os.environ.get("CELVORA_SYSTEM_INSTALL") != "1":
            self.skipTest("installs into the system only with CELVORA_SYSTEM_INSTALL=1")
        if os.geteuid() != 0:
            self.skipTest("installing a package needs root")
        self.lock = open(os.path.join(LOCK_DIR, "celvora-system-install.lock"), "w")
        self.addCleanup(self.lock.close)
        fcntl.flock(self.lock, fcntl.LOCK_EX)
        if package_state() != "not-installed":
            self.skipTest("a celvora package is installed already; it is left alone")
        self.tmp = tempfile.mkdtemp(prefix="celvora-apt.")
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def purge(self):
        if package_state() != "not-installed":
            subprocess.run(["dpkg", "--purge", "celvora"], capture_output=True)

    def test_install_start_and_remove_leave_nothing_behind(self):
        deb = build_package(self.tmp)
        os.chmod(self.tmp, 0o755)  # apt's download user reads the file
        self.addCleanup(self.purge)
        run(APT + ["install", "--no-install-recommends", deb])
        self.assertEqual(package_state(), "installed")
        paths = run(["dpkg", "-L", "celvora"]).splitlines()
        files = [p for p in paths if os.path.isfile(p)]
        self.assertIn("/usr/share/applications/%s.desktop" % APP_ID, files)
        self.assertIn("/usr/share/celvora/qorda.txt", files)

        # The desktop's caches follow through dpkg triggers, with no script of ours.
        if shutil.which("gtk-update-icon-cache"):
            self.assertTrue(icon_cache_names_the_app(), "icon cache not refreshed")

        desktop = "/usr/share/applications/%s.desktop" % APP_ID
        env = dict(os.environ, CELVORA_DESKTOP_FILE=desktop)
        result = subprocess.run([E2E_RUN, "/usr/bin", "test_launcher"], env=env,
                                capture_output=True, text=True, timeout=240)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

        run(APT + ["remove", "celvora"])
        self.assertEqual(package_state(), "not-installed")
        left = [p for p in files if os.path.lexists(p)]
        self.assertEqual(left, [])
        dirs_left = [p for p in paths if os.path.isdir(p) and not owned_by_another_package(p)]
        self.assertEqual(dirs_left, [])
        if shutil.which("gtk-update-icon-cache"):
            self.assertFalse(icon_cache_names_the_app(), "icon cache still names the program")


if __name__ == "__main__":
    unittest.main()
