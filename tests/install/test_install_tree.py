"""cmake --install of the build tree: the files a desktop expects, in their places, with
their permissions, a launcher that names the prefix installed to, and metadata that the
desktop's own validators accept."""
import os
import re
import shutil
import stat
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from desktop_entry import exec_argv, read_entry
from installing import APP_ID, install

WEBSITE = os.environ.get("CELVORA_WEBSITE", "")
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# Every file an install holds, with its mode.
EXPECTED_FILES = {
    "bin/Pixmora": 0o755,
    "bin/celvora": 0o755,
    "share/celvora/qorda.txt": 0o644,
    "share/celvora/QORDA.chm": 0o644,
    "share/celvora/screenshots/celvora-main.png": 0o644,
    "share/applications/%s.desktop" % APP_ID: 0o644,
    "share/metainfo/%s.metainfo.xml" % APP_ID: 0o644,
    "share/icons/hicolor/scalable/apps/%s.svg" % APP_ID: 0o644,
    "share/doc/celvora/copyright": 0o644,
    "share/doc/celvora/changelog.gz": 0o644,
    "share/man/man1/Pixmora.1.gz": 0o644,
    "share/man/man1/celvora.1.gz": 0o644,
}
EXPECTED_FILES.update({"share/icons/hicolor/%dx%d/apps/%s.png" % (n, n, APP_ID): 0o644
                       for n in ICON_SIZES})


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(path + " is not a PNG file")
    return struct.unpack(">II", head[16:24])


def tool(*args):
    result = subprocess.run(args, capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class InstallTree(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="celvora-install.")
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def installed_files(self, root):
        found = {}
        for folder, _, files in os.walk(root):
            for name in files:
                path = os.path.join(folder, name)
                found[os.path.relpath(path, root)] = stat.S_IMODE(os.lstat(path).st_mode)
        return found

    def check_tree(self, root, prefix):
        """root is where the files are, prefix what the launcher must name."""
        self.assertEqual(self.installed_files(root), EXPECTED_FILES)
        entry = read_entry(os.path.join(root, "share/applications", APP_ID + ".desktop"))
        self.assertEqual(entry["Path"], os.path.join(prefix, "share/celvora"))
        self.assertEqual(exec_argv(entry["Exec"]), [os.path.join(prefix, "bin/Pixmora")])
        self.assertEqual(entry["Icon"], APP_ID)
        self.assertEqual(entry.get("StartupWMClass"), "Pixmora")

    # (prefix as given to --prefix, DESTDIR, working directory of cmake --install)
    def test_launcher_names_the_prefix_installed_to(self):
        cases = {
            "plain prefix": ("usr", None, None),
            "blank and quote in the prefix": ('my apps/Celvora "beta"', None, None),
            "staged with DESTDIR": ("/opt/celvora-test", "stage", None),
            "relative prefix": ("relative/usr", None, "here"),
        }
        for what, (prefix, destdir, cwd) in cases.items():
            with self.subTest(what):
                base = os.path.join(self.tmp, re.sub(r"\W", "_", what))
                os.makedirs(base)
                if cwd:
                    cwd = os.path.join(base, cwd)
                    os.makedirs(cwd)
                    full_prefix = os.path.join(cwd, prefix)
                elif destdir:
                    full_prefix = prefix
                else:
                    prefix = full_prefix = os.path.join(base, prefix)
                stage = os.path.join(base, destdir) if destdir else None
                install(prefix, destdir=stage, cwd=cwd)
                root = stage + full_prefix if stage else full_prefix
                self.check_tree(root, full_prefix)
                if stage:
                    self.assertEqual(os.listdir(stage), ["opt"])
                    for path in EXPECTED_FILES:
                        if not path.startswith("bin/") and not path.endswith(".gz"):
                            with open(os.path.join(root, path), "rb") as f:
                                self.assertNotIn(stage.encode(), f.read(), path)

    def test_desktop_validators_accept_the_installed_files(self):
        prefix = os.path.join(self.tmp, "usr")
        install(prefix)
        rc, out = tool("desktop-file-validate",
                       os.path.join(prefix, "share/applications", APP_ID + ".desktop"))
        self.assertEqual((rc, out), (0, ""))
        rc, out = tool("appstreamcli", "validate", "--no-net",
                       os.path.join(prefix, "share/metainfo", APP_ID + ".metainfo.xml"))
        self.assertEqual(rc, 0, out)

    def test_icons_are_of_the_size_of_their_folder(self):
        prefix = os.path.join(self.tmp, "usr")
        install(prefix)
        for n in ICON_SIZES:
            path = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/%s.png" % (n, n, APP_ID))
            self.assertEqual(png_size(path), (n, n), path)
        svg = ET.parse(os.path.join(prefix, "share/icons/hicolor/scalable/apps", APP_ID + ".svg"))
        self.assertTrue(svg.getroot().tag.endswith("svg"))

    def test_metainfo_describes_the_installed_program_and_its_screenshot(self):
        prefix = os.path.join(self.tmp, "usr")
        install(prefix)
        info = ET.parse(os.path.join(prefix, "share/metainfo", APP_ID + ".metainfo.xml")).getroot()
        self.assertEqual(info.findtext("id"), APP_ID)
        self.assertEqual(info.findtext("launchable"), APP_ID + ".desktop")
        self.assertTrue(os.path.isfile(os.path.join(prefix, "share/applications",
                                                    info.findtext("launchable"))))
        self.assertTrue(info.findall("description/p"))
        binaries = [b.text for b in info.findall("provides/binary")]
        for name in binaries:
            self.assertTrue(os.access(os.path.join(prefix, "bin", name), os.X_OK), name)
        image = info.find("screenshots/screenshot/image")
        self.assertEqual(image.text, "https://%s/screenshots/celvora-main.png" % WEBSITE)
        shot = os.path.join(prefix, "share/celvora/screenshots/celvora-main.png")
        self.assertEqual(png_size(shot), (int(image.get("width")), int(image.get("height"))))
        release = info.find("releases/release")
        self.assertEqual(release.get("version"), os.environ.get("CELVORA_VERSION"))


if __name__ == "__main__":
    unittest.main()
