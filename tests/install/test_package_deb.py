"""The Debian package that CPack builds from the build tree: its control data, its
contents and their owners and modes, a launcher for /usr, binaries stripped with their
version block kept, and no complaint from lintian."""
import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from desktop_entry import exec_argv, read_entry
from installing import APP_ID, BUILD_DIR
from test_install_tree import EXPECTED_FILES

CPACK = os.environ.get("CELVORA_CPACK", "cpack")


def build_package(out_dir):
    """cpack -G DEB into out_dir (its work folders too); returns the .deb file. The umask
    of a shared-group account (002) must not leak into the package's modes."""
    result = subprocess.run([CPACK, "-G", "DEB", "--config",
                             os.path.join(BUILD_DIR, "CPackConfig.cmake"), "-B", out_dir],
                            capture_output=True, text=True, preexec_fn=lambda: os.umask(0o002))
    if result.returncode != 0:
        raise AssertionError("cpack failed:\n" + result.stdout + result.stderr)
    debs = glob.glob(os.path.join(out_dir, "celvora_*.deb"))
    if len(debs) != 1:
        raise AssertionError("cpack made %r" % debs)
    return debs[0]


def out(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def depends_names(depends):
    """Package names of a Depends field ("a (>= 1), b | c" gives a, b, c)."""
    return {re.split(r"[\s(:]", alt.strip())[0]
            for part in depends.split(",") for alt in part.split("|")}


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="celvora-deb.")
        cls.addClassCleanup(shutil.rmtree, cls.tmp, True)
        cls.deb = build_package(cls.tmp)
        cls.root = os.path.join(cls.tmp, "root")
        out("dpkg-deb", "-x", cls.deb, cls.root)

    def field(self, name):
        return out("dpkg-deb", "-f", self.deb, name).strip()

    def test_control_names_the_package_and_its_library_dependencies(self):
        self.assertEqual(self.field("Package"), "celvora")
        self.assertEqual(self.field("Version"), os.environ.get("CELVORA_VERSION"))
        self.assertEqual(self.field("Architecture"), out("dpkg", "--print-architecture").strip())
        depends = depends_names(self.field("Depends"))
        for needed in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libchm1", "libc6",
                       "fonts-liberation"):
            self.assertIn(needed, depends)
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^<>@]+@[^<>]+>$")

    def test_no_maintainer_scripts_desktop_caches_come_from_dpkg_triggers(self):
        listing = subprocess.run("dpkg-deb --ctrl-tarfile '%s' | tar -t" % self.deb, shell=True,
                                 check=True, capture_output=True, text=True).stdout.split()
        self.assertEqual(sorted(n.lstrip("./") for n in listing if n not in (".", "./")),
                         ["control", "md5sums"])

    def test_contents_are_root_owned_with_sane_modes(self):
        files = {}
        for line in out("dpkg-deb", "-c", self.deb).splitlines():
            mode, owner, _size, _date, _time, name = line.split(None, 5)
            self.assertEqual(owner, "root/root", name)
            path = name[2:] if name.startswith("./") else name
            if mode.startswith("d"):
                self.assertEqual(mode, "drwxr-xr-x", name)
            else:
                files[path] = mode
        expected = {"usr/" + p: ("-rwxr-xr-x" if m == 0o755 else "-rw-r--r--")
                    for p, m in EXPECTED_FILES.items()}
        self.assertEqual(files, expected)

    def test_launcher_names_the_system_folders(self):
        entry = read_entry(os.path.join(self.root, "usr/share/applications", APP_ID + ".desktop"))
        self.assertEqual(entry["Path"], "/usr/share/celvora")
        self.assertEqual(exec_argv(entry["Exec"]), ["/usr/bin/Pixmora"])

    def test_binaries_are_stripped_and_keep_their_version_block(self):
        for name in ("Pixmora", "celvora"):
            sections = out("readelf", "-S", "-W", os.path.join(self.root, "usr/bin", name))
            self.assertNotIn(".symtab", sections, name)
            self.assertNotIn(".debug_info", sections, name)
            self.assertIn(".celvora_version", sections, name)
        built = out(os.path.join(BUILD_DIR, "bin", "celvora"), "--version")
        self.assertEqual(out(os.path.join(self.root, "usr/bin/celvora"), "--version"), built)

    def test_lintian_finds_no_error_or_warning(self):
        # lintian leaves a database file in its temporary folder: give it ours.
        env = dict(os.environ, TMPDIR=self.tmp)
        result = subprocess.run(["lintian", "--fail-on", "error,warning", "--tag-display-limit",
                                 "0", self.deb], capture_output=True, text=True, env=env)
        tags = [line for line in result.stdout.splitlines() if re.match(r"^[EW]: ", line)]
        self.assertEqual((result.returncode, tags), (0, []), result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
