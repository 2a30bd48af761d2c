"""Installs the build tree into a fresh folder, as a user does with cmake --install."""
import os
import subprocess
import tempfile

APP_ID = "example.varnello.Celvora"
BUILD_DIR = os.environ.get("CELVORA_BUILD_DIR", "")
CMAKE = os.environ.get("CELVORA_CMAKE", "cmake")


def install(prefix, destdir=None, cwd=None):
    """Runs cmake --install into prefix (staged under destdir when given)."""
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = destdir
    result = subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", prefix], cwd=cwd,
                            env=env, capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError("cmake --install failed:\n" + result.stdout + result.stderr)
    return result.stdout


def fresh_prefix(parent=None, name="Celvora test/usr"):
    """A prefix in a new temporary folder; the blank in its name tests the quoting."""
    return os.path.join(tempfile.mkdtemp(prefix="celvora-install.", dir=parent), name)


def count_tips(path):
    """The number of tips the program shows for a tips file: lines end at CR LF, LF or
    CR, a NUL ends the text, and lines blank after trimming the spaces do not count."""
    with open(path, "rb") as f:
        text = f.read().split(b"\0", 1)[0]
    lines = text.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n")
    return sum(1 for line in lines if line.strip(b" "))
