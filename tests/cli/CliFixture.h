#pragma once
// Runs the built celvora (CELVORA_BIN_DIR) and makes small .LCD fixtures from ASCII art.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <functional>

#include "CharPattern.h"
#include "DefinitionFile.h"
#include "PatternArt.h"

namespace clitest {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray outBytes;
};

inline QString CelvoraPath() {
    return qEnvironmentVariable("CELVORA_BIN_DIR", QStringLiteral(".")) + "/celvora";
}

// Runs a program in dir; gives up after 60 s. prepare may set up the process further
// (its standard input or output, its limits) before it starts.
// The tool under test is the Windows build, run in Wine (tests/wine/run.sh names its package).
inline bool ToolIsWindows() {
    return qEnvironmentVariableIsSet("CELVORA_WINDOWS_PACKAGE");
}

inline Run RunProgram(const QString& program, const QStringList& args, const QString& dir,
                      const QByteArray& input = {},
                      const std::function<void(QProcess&)>& prepare = {}) {
    QProcess p;
    p.setWorkingDirectory(dir);
    if (prepare) prepare(p);
    p.start(program, args);
    Run run;
    if (!p.waitForStarted(10000)) {
        run.err = "could not start " + program;
        return run;
    }
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        run.err = program + " did not finish";
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.outBytes = p.readAllStandardOutput();
    run.out = QString::fromUtf8(run.outBytes);
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

inline Run Celvora(const QStringList& args, const QString& dir, const QByteArray& input = {},
                   const std::function<void(QProcess&)>& prepare = {}) {
    return RunProgram(CelvoraPath(), args, dir, input, prepare);
}

inline QString FindTool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

#define REQUIRE_TOOL(var, name, package)         \
    const QString var = clitest::FindTool(name); \
    if (var.isEmpty())                           \
        QSKIP(name " is not installed (Debian package " package ", see scripts/packages.txt)");

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The display as generated MicroPython meets it, in Python: the controller (function-set
// command, CGRAM addressing, the rows a character code shows, which take F=1 and N=0 for
// 5 x 10 dots) under a driver with the calls of lcd_api.LcdApi that the code makes.
const char kPythonDisplayModel[] = R"(
class Hd44780:
    def __init__(self):
        self.function = 0x28  # as the usual drivers start it: 4-bit bus, two lines, 5 x 8
        self.cgram = bytearray(64)
        self.address = 0
        self.in_cgram = False

    def command(self, cmd):
        if cmd & 0x80:
            self.in_cgram, self.address = False, cmd & 0x7F
        elif cmd & 0x40:
            self.in_cgram, self.address = True, cmd & 0x3F
        elif cmd & 0x20:
            if (cmd ^ self.function) & 0x10:
                raise RuntimeError("the function set changed the bus width")
            self.function = cmd

    def data(self, value):
        if self.in_cgram:
            self.cgram[self.address] = value
            self.address = (self.address + 1) & 0x3F

    def shown(self, code):
        """The rows a character code (0 to 7) shows on the display."""
        if self.function & 0x0C == 0x04:
            start = (code >> 1 & 3) * 16
            return self.cgram[start:start + 11]
        start = (code & 7) * 8
        return self.cgram[start:start + 8]


class DriverLcd:
    def __init__(self):
        self.controller = Hd44780()

    def hal_write_command(self, cmd):
        self.controller.command(cmd)

    def hal_write_data(self, data):
        self.controller.data(data)

    def move_to(self, x, y):
        self.hal_write_command(0x80 | (x + (0x40 if y else 0)))

    def custom_char(self, location, charmap):
        location &= 0x7
        self.hal_write_command(0x40 | (location << 3))
        for i in range(8):
            self.hal_write_data(charmap[i])
        self.move_to(0, 0)

    def putchar(self, char):
        self.hal_write_data(ord(char))
)";

inline void WriteLcd(const QString& path, const TCharPattern& p, FontMode mode) {
    WriteDefinitionFile(path.toStdString(), p, mode);
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray Bytes(const TCharPattern& p, int count = kPatternRows) {
    return QByteArray(reinterpret_cast<const char*>(p.data()), count);
}

const TCharPattern kHeart =
    Art({".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....", "....."});
const TCharPattern kLetterA =
    Art({".###.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "....."});
const TCharPattern kBell =
    Art({"..#..", ".###.", ".###.", ".###.", "#####", ".....", "..#..", "....."});
// A 5 x 10 character using every row, the cursor line included.
const TCharPattern kTall = Art({"#....", ".#...", "..#..", "...#.", "....#", "...#.", "..#..",
                                ".#...", "#....", "#####", "#.#.#"});
const TCharPattern kTall2 = Art({"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#",
                                 "#...#", "#...#", "#...#", "#####"});

}  // namespace clitest
