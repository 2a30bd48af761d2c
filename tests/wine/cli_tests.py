"""Runs the command-line tool's own tests against celvora.exe in Wine: every test function
of the tests/cli executables except those that look at Linux itself (its dynamic linker,
resource limits, device files, links, descriptors) or what Wine does not do as Windows
does, listed here with the reason. Usage:
cli_tests.py LINUX_BIN_DIR, with CELVORA_BIN_DIR naming the folder whose "celvora" starts
the Windows tool."""
import os
import subprocess
import sys

PROGRAMS = ["test_cli_commands", "test_cli_sets", "test_cli_generated_code",
            "test_cli_target_names"]

# Test functions that need Linux, not the tool (or that Wine cannot stand in for Windows
# in): they stay with the Linux build.
LINUX_ONLY = {
    "toolLinksNoWidgetLibrary": "reads the ELF file's needed libraries",
    "runningOutOfMemoryIsReported": "limits the address space with setrlimit",
    # Wine gives a standard stream that the Linux test opened no file information
    # (GetFileInformationByHandle fails with ERROR_INVALID_HANDLE), so the tool cannot
    # tell which file it is; Windows itself can.
    "standardStreamsThatAreTheFileAreRefused": "Wine cannot identify an inherited stream",
}


def functions(program):
    listed = subprocess.run([program, "-functions"], capture_output=True, text=True,
                            check=True).stdout.split()
    return [f[:-2] for f in listed if f.endswith("()")]


def main():
    bin_dir = sys.argv[1]
    env = dict(os.environ, CELVORA_SOURCE_DIR=os.path.abspath(
        os.path.join(os.path.dirname(__file__), "..", "..")))
    failed = []
    for name in PROGRAMS:
        program = os.path.join(bin_dir, name)
        wanted = [f for f in functions(program) if f not in LINUX_ONLY]
        skipped = sorted(set(functions(program)) - set(wanted))
        for f in skipped:
            print("SKIP   %s::%s() under Wine: %s" % (name, f, LINUX_ONLY[f]))
        result = subprocess.run([program, *wanted], env=env, cwd=os.environ["HOME"])
        if result.returncode != 0:
            failed.append(name)
    if failed:
        print("celvora.exe failed tests of: " + ", ".join(failed))
        return 1
    return 0


sys.exit(main())
